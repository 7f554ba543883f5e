#include "analysis/analysis_run.h"

#include "analysis/analysis_texts.h"
#include "analysis/false_alarms.h"
#include "foundation/file_routines.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

#include <exception>

namespace corvelo {

namespace {

const QString &blank() { static const QString s(u' '); return s; }

// T with every "." and ":" made " ".
QString without_stops(const QString &t)
{
    QString out = t;
    for (QChar &c : out)
        if (c == u'.' || c == u':')
            c = u' ';
    return out;
}

bool stop_requested(const AnalysisJob &job)
{
    return job.stop && job.stop->load();
}

} // namespace

QString matched_text(const QString &stored, int position, qsizetype length)
{
    QString s = stored.mid(position - 1, length);
    s.replace(u'|', u' ');
    return s;
}

MatchFate database_match_fate(const QString &matched, const QString &erro, const QString &sugestao,
                              const QString &message, const QString &stored, const QString &t,
                              int position, const MatchExceptions &exceptions)
{
    if (only_initial_capital_differs(matched, sugestao) || is_uppercase_listed_word(matched, sugestao)
        || is_special_word_pair(matched, sugestao)
        || (is_missing_accent_message(message) && missing_accent_is_no_fault(stored, position, int(erro.size())))
        || (is_third_person_message(message) && possessive_with_article_is_standard(erro, t))
        || (!is_other_language_message(message) && line_is_in_another_language(t, position))
        || database_match_is_no_fault(message, t, position, int(matched.size()))
        || (exceptions.is_builtin_exception_word && exceptions.is_builtin_exception_word(matched)))
        return MatchFate::Dropped;
    if (exceptions.word_has_allowed_context && exceptions.word_has_allowed_context(matched, t, position))
        return MatchFate::AllowedByContext;
    return MatchFate::Listed;
}

QString locale_lower_keep_length(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u < 0x80) { // the common case without a call
            if (u >= u'A' && u <= u'Z')
                c = QChar(char16_t(u + 32));
        } else {
            c = c.toLower();
        }
    }
    return out;
}

QString blank_tags(const QString &stored_text, bool ignore_curly_tags, bool ignore_angle_tags)
{
    QString t = stored_text;
    if (ignore_curly_tags)
        t = remove_between_delimiters(t, QStringLiteral("{"), QStringLiteral("}"), 2);
    if (ignore_angle_tags)
        t = remove_between_delimiters(t, QStringLiteral("<"), QStringLiteral(">"), 2);
    return t;
}

SearchForms build_search_forms(const QString &t, const QString &encoding_name, bool database_mode)
{
    SearchForms f;
    const QString plain = blank_punctuation_for_scan(t, false, encoding_name);
    f.cased = blank() + plain + blank();
    f.lower = locale_lower_keep_length(f.cased);
    if (database_mode)
        f.lower.replace(u'\'', u' ');
    f.punct = blank() + locale_lower_keep_length(blank_punctuation_for_scan(t, true, encoding_name))
              + blank();
    return f;
}

QString quiet_match_line(const QString &nr_linha, const QString &posicao, const QString &message,
                         const QString &erro, const QString &sugestao)
{
    QString line = error_log_prefix(nr_linha, posicao) + message + erro;
    if (!sugestao.isEmpty())
        line += QString::fromUtf16(log_suggestion_marker) + sugestao;
    return line;
}

QString AnalysisResult::final_caption() const
{
    return final_result_caption(verdict.text, row_count, elapsed_ms);
}

AnalysisResult run_analysis(AnalysisJob job, const AnalysisHooks &hooks)
{
    AnalysisResult result;
    if (!job.started.isValid())
        job.started.start();
    try {
        if (!job.subtitle || !job.database || !job.rows)
            throw std::invalid_argument("analysis job without subtitle, database or rows");
        const LoadedSubtitle &subtitle = *job.subtitle;
        const ErrorDatabase &database = *job.database;
        ErrorRows &rows = *job.rows;
        const DetectorTable &table = job.detectors ? *job.detectors : builtin_detectors();
        const AnalysisOptions &o = job.options;
        const bool dictionary_mode = o.chkDicionario;

        // The old rows go (not in replay mode); the counters start from nothing.
        rows.texts_searched = subtitle.subtitle_texts;
        if (!job.replay_mode) {
            rows.rows.clear();
            if (hooks.rows_cleared)
                hooks.rows_cleared();
        }
        VerdictCounts counts;
        const QVector<TlstLegendas> &entries = database.error_database;
        const int subtitle_count = int(subtitle.subtitle_texts.size());
        const DatabaseSearch search(dictionary_mode ? QVector<TlstLegendas>() : entries);
        // The reported form of each entry's message (the same at every match).
        QStringList reported;
        reported.reserve(entries.size());
        for (const TlstLegendas &e : entries)
            reported << reported_message(e.msg);

        QVector<DatabaseMatch> matches;
        const struct {
            std::size_t step;
            bool on;
            int text; // 0 stored, 1 T, 2 T without stops
        } steps[] = {
            {detector_step::EspacosEmBranco, o.chkEspacosDesnecessarios, 0},
            {detector_step::PontosFinais, o.chkErrosOCR, 0},
            {detector_step::TraducaoAutomatica, o.chkTraduAuto, 0},
            {detector_step::MaisDeDuasLinhas, o.chkLineDetect, 1},
            {detector_step::ErrosOCR, o.chkErrosOCR, 1},
            {detector_step::EspacosEntreNumeros, o.chkRemoverEspacosEntreNr, 1},
            {detector_step::NumerosMisturados, o.chkNrMisturadosLetras, 1},
            {detector_step::AcentosErrados, o.chkAcentosErrados, 2},
            {detector_step::Apostrofes, o.chkSubstituirPeliculas, 2},
            {detector_step::Percentagens, o.cbErrosPercent, 2},
        };

        // Every subtitle.
        for (int j = 1; j <= subtitle_count; ++j) {
            const QString nr_linha = line_number_text(j, subtitle.subtitle_count_text);
            if (stop_requested(job)) {
                result.end = RunEnd::Stopped;
                result.stopped_at = j;
                result.verdict_count_a = counts.a;
                result.verdict_count_b = counts.b;
                result.match_count = counts.matches;
                return result;
            }
            const QString &stored = subtitle.subtitle_texts.at(j - 1);
            const QString t = blank_tags(stored, o.ignore_curly_tags, o.ignore_angle_tags);
            const SearchForms forms = build_search_forms(t, subtitle.subtitle_encoding_name,
                                                         !dictionary_mode);
            if (hooks.progress)
                hooks.progress(j);

            DetectorContext ctx{rows, o, subtitle, database, j, nr_linha, stored, t, QString(),
                                job.dictionary};

            if (dictionary_mode) {
                if (table.check_line_against_dictionary)
                    table.check_line_against_dictionary(ctx, forms.cased, stored);
                continue;
            }

            // The database search.
            search.find(forms, matches);
            for (const DatabaseMatch &m : matches) {
                const TlstLegendas &e = entries.at(m.entry);
                const QString posicao = position_format(m.position);
                const QString &message = reported.at(m.entry);
                const QString matched = matched_text(stored, m.position, e.erro.size());
                const MatchFate fate = database_match_fate(matched, e.erro, e.sugestao, message, stored,
                                                           t, m.position, job.exceptions);
                const bool dropped = fate != MatchFate::Listed;
                const bool dropped_by_context = fate == MatchFate::AllowedByContext;
                if (!dropped)
                    rows.add_error_row(nr_linha, posicao, message, e.erro, e.sugestao);
                if (job.quiet_mode)
                    result.quiet_match_lines << quiet_match_line(nr_linha, posicao, message,
                                                                 e.erro, e.sugestao);
                ++counts.matches;
                if (!dropped_by_context)
                    counts.contar_palavras(e.erro, message);
            }

            // The detectors, in their fixed order.
            ctx.tags_blanked_no_stops = without_stops(t);
            for (const auto &s : steps) {
                if (!s.on || !table.steps[s.step])
                    continue;
                const QString &text = s.text == 0 ? ctx.stored_text
                                      : s.text == 1 ? ctx.tags_blanked
                                                    : ctx.tags_blanked_no_stops;
                table.steps[s.step](ctx, text);
            }
        }

        // The end of the run.
        result.verdict_count_a = counts.a;
        result.verdict_count_b = counts.b;
        result.match_count = counts.matches;
        if (dictionary_mode)
            result.verdict = {job.dictionary_verdict_text, VerdictColour::Blue};
        else
            result.verdict = verdict_for(counts);

        if (hooks.post_pass) {
            hooks.post_pass();
        } else if (table.detect_other_errors) {
            PostPassContext pctx{rows, subtitle, database, job.post_pass_options};
            table.detect_other_errors(pctx);
        }
        if (hooks.verdict_ready)
            hooks.verdict_ready(result.verdict);
        rows.error_log.sort();
        if (hooks.sort_and_merge)
            hooks.sort_and_merge();
        else
            rows.tratar_lista_erros();
        counts.counted_words.clear();

        if (job.quiet_mode && !job.quiet_report_file.isEmpty()) {
            QString error;
            if (!save_quiet_report(job.quiet_report_file, result.quiet_match_lines, &error))
                throw std::runtime_error(error.toStdString());
        }
        result.end = RunEnd::Finished;
        result.row_count = int(rows.rows.size());
        result.elapsed_ms = job.started.elapsed();
        if (hooks.finished)
            hooks.finished(result);
        return result;
    } catch (const std::exception &e) {
        result.end = RunEnd::Failed;
        result.failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.end = RunEnd::Failed;
        result.failure = QStringLiteral("unknown exception");
    }
    result.verdict = Verdict();
    return result;
}

QString quiet_report_path()
{
    return program_folder() + QString::fromUtf8(texts::quiet_report_file_name);
}

bool save_quiet_report(const QString &path, const QStringList &lines, QString *error)
{
    // save_text_ansi writes CR LF after every line; an empty list writes an empty file.
    if (save_text_ansi(path, lines.join(QStringLiteral("\r\n"))))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

bool append_quiet_report_caption(const QString &path, const QString &caption, QString *error)
{
    try {
        append_line_to_file(path, caption);
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

AnalysisResult run_quiet_analysis(AnalysisJob job, const QString &report_path)
{
    job.quiet_mode = true;
    // Saved whole once the run has ended, through a temporary file renamed over the report:
    // a reader never sees the match lines without their last line.
    job.quiet_report_file.clear();
    AnalysisResult r = run_analysis(std::move(job));
    if (r.end != RunEnd::Finished)
        return r;
    QString error;
    if (!save_quiet_report(report_path, QStringList(r.quiet_match_lines) << r.final_caption(), &error)) {
        r.end = RunEnd::Failed;
        r.failure = error;
    }
    return r;
}

} // namespace corvelo
