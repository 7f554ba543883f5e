#include "analysis/analysis_run.h"
#include "foundation/fixed_text.h"

#include "analysis/analysis_texts.h"
#include "analysis/cue_ranges.h"
#include "analysis/false_alarms.h"
#include "analysis/subtitle_index.h"
#include "foundation/file_routines.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

namespace corvelo {

namespace {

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

// The match lines saved as a new file (ANSI, CR LF). False with *error on failure.
bool save_quiet_report(const QString &path, const QStringList &lines, QString *error)
{
    // save_text_ansi writes CR LF after every line; an empty list writes an empty file.
    if (save_text_ansi(path, lines.join(QStringLiteral("\r\n"))))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return false;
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

namespace {

// " " + text + " " in one piece: in small letters as locale_lower_keep_length makes them when
// `lower`, every "'" made " " when `no_apostrophes`.
QString padded_form(const QString &text, bool lower, bool no_apostrophes)
{
    QString out(text.size() + 2, Qt::Uninitialized);
    QChar *d = out.data();
    *d++ = u' ';
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (lower) {
            if (u >= u'A' && u <= u'Z')
                u = char16_t(u + 32);
            else if (u >= 0x80)
                u = c.toLower().unicode();
        }
        if (no_apostrophes && u == u'\'')
            u = u' ';
        *d++ = QChar(u);
    }
    *d = u' ';
    return out;
}

} // namespace

SearchForms build_search_forms(const QString &t, TextEncoding encoding, bool database_mode)
{
    SearchForms f;
    const QString plain = blank_punctuation_for_scan(t, false, encoding);
    f.cased = padded_form(plain, false, false);
    f.lower = padded_form(plain, true, database_mode);
    f.punct = padded_form(blank_punctuation_for_scan(t, true, encoding), true, false);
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

namespace {

// One run in its steps: the rows cleared, each subtitle searched and given to the detectors,
// then the end of the run. run_analysis calls them in order and turns a fault into Failed.
class AnalysisRun {
public:
    AnalysisRun(const AnalysisJob &job, const AnalysisHooks &hooks, AnalysisResult &result)
        : job_(checked(job)), hooks_(hooks), result_(result), subtitle_(*job.subtitle),
          database_(*job.database), rows_(*job.rows),
          table_(job.detectors ? *job.detectors : builtin_detectors()), o_(job.options),
          dictionary_mode_(o_.chkDicionario), entries_(database_.error_database),
          search_(dictionary_mode_ ? QVector<TlstLegendas>() : entries_), steps_(detector_steps(o_)),
          index_(subtitle_.subtitle_texts), index_before_(rows_.subtitle_index)
    {
        rows_.subtitle_index = &index_;
        // The reported form of each entry's message (the same at every match).
        reported_.reserve(entries_.size());
        for (const TlstLegendas &e : entries_)
            reported_ << reported_message(e.msg);
    }

    ~AnalysisRun() { rows_.subtitle_index = index_before_; }
    AnalysisRun(const AnalysisRun &) = delete;
    AnalysisRun &operator=(const AnalysisRun &) = delete;

    int subtitle_count() const { return int(subtitle_.subtitle_texts.size()); }

    // The old rows go (not in replay mode); the counters start from nothing.
    void clear_rows()
    {
        rows_.texts_searched = subtitle_.subtitle_texts;
        if (!job_.replay_mode) {
            rows_.rows.clear();
            if (hooks_.rows_cleared)
                hooks_.rows_cleared();
        }
    }

    // Every subtitle in order: the database search, then the detectors. False, with the
    // result saying Stopped, when a stop was asked for before some subtitle.
    bool examine_subtitles()
    {
        const bool own_table = job_.detectors && job_.threads <= 0;
        const bool one_thread = dictionary_mode_ || job_.replay_mode || database_.reexamine_added_only || own_table;
        const int threads = one_thread ? 1 : cue_threads(subtitle_count(), job_.threads);
        if (threads > 1)
            return examine_in_ranges(threads);
        Tally tally;
        tally.counts = &counts_;
        tally.quiet_lines = &result_.quiet_match_lines;
        for (int j = 1; j <= subtitle_count(); ++j) {
            if (stop_requested(job_)) {
                stopped_before(j);
                return false;
            }
            if (hooks_.progress)
                hooks_.progress(j);
            examine_subtitle(j, rows_, tally);
        }
        return true;
    }

    // The verdict, the post-pass, sorting and merging, the quiet report, then Finished.
    void finish()
    {
        take_counts();
        if (dictionary_mode_)
            result_.verdict = {job_.dictionary_verdict_text, VerdictColour::Blue};
        else
            result_.verdict = verdict_for(counts_);

        if (hooks_.post_pass) {
            hooks_.post_pass();
        } else if (table_.detect_other_errors) {
            PostPassContext pctx{rows_, subtitle_, database_, job_.post_pass_options, job_.threads};
            table_.detect_other_errors(pctx);
        }
        if (hooks_.verdict_ready)
            hooks_.verdict_ready(result_.verdict);
        rows_.error_log.sort();
        if (hooks_.sort_and_merge)
            hooks_.sort_and_merge();
        else
            rows_.tratar_lista_erros();
        counts_.counted_words.clear();

        if (job_.quiet_mode && !job_.quiet_report_file.isEmpty()) {
            QString error;
            if (!save_quiet_report(job_.quiet_report_file, result_.quiet_match_lines, &error))
                throw std::runtime_error(error.toStdString());
        }
        result_.end = RunEnd::Finished;
        result_.row_count = int(rows_.rows.size());
        result_.elapsed_ms = job_.started.elapsed();
        if (hooks_.finished)
            hooks_.finished(result_);
    }

private:
    // Where the database matches of subtitles are counted: into the run's counts at once (one
    // thread), or kept for the join.
    struct Tally {
        VerdictCounts *counts = nullptr;
        QVector<int> counted;                 // counts null: the entries that count, in order
        int matches = 0;                      // counts null: every match
        QStringList *quiet_lines = nullptr;   // quiet mode's match lines
        QVector<DatabaseMatch> found;
        DatabaseSearch::Scratch scratch;
    };

    // What a worker leaves of a range of subtitles for the join.
    struct RangeFindings {
        // How far the findings had come after a subtitle.
        struct Ends {
            qsizetype rows, counted, quiet_lines;
            int matches;
        };
        ErrorRows rows;           // the range's rows, one log line each
        Tally tally;
        QStringList quiet_lines;
        QVector<Ends> ends;       // after each subtitle examined (and the one that threw)
        int stopped_at = 0;       // the subtitle before which a stop was seen
        std::exception_ptr fault; // what the subtitle after the examined ones threw
    };

    void stopped_before(int j)
    {
        result_.end = RunEnd::Stopped;
        result_.stopped_at = j;
        take_counts();
    }

    // Subtitle j (1-based): the database search, then the detectors in their fixed order.
    void examine_subtitle(int j, ErrorRows &rows, Tally &tally) const
    {
        const QString nr_linha = line_number_text(j, subtitle_.subtitle_count_text);
        const QString &stored = subtitle_.subtitle_texts.at(j - 1);
        const QString t = blank_tags(stored, o_.ignore_curly_tags, o_.ignore_angle_tags);
        const SearchForms forms = build_search_forms(t, subtitle_.subtitle_encoding, !dictionary_mode_);

        DetectorContext ctx{rows, o_, subtitle_, database_, j, nr_linha, stored, t, QString(), job_.dictionary};
        if (dictionary_mode_) {
            if (table_.check_line_against_dictionary)
                table_.check_line_against_dictionary(ctx, forms.cased, stored);
            return;
        }
        search_database(forms, nr_linha, stored, t, rows, tally);
        ctx.tags_blanked_no_stops = without_stops(t);
        run_detectors(ctx);
    }

    // The subtitles in ranges on worker threads, each range joined in order into the run's
    // rows and counts, subtitle by subtitle, with the hooks and the stop test of one thread.
    bool examine_in_ranges(int threads)
    {
        // The parts of the index that the detectors of the run read, on the same threads.
        const auto runs = [&](std::size_t step) {
            return std::any_of(steps_.begin(), steps_.end(), [&](const DetectorStep &s) {
                return s.step == step && s.on && table_.steps[step];
            });
        };
        index_.work_out(threads, runs(detector_step::NumerosMisturados), runs(detector_step::ErrosOCR));
        const int count = subtitle_count();
        const int range_size = cue_range_size(count, threads, job_.threads > 0 ? 1 : 64);
        std::vector<RangeFindings> ranges(size_t((count + range_size - 1) / range_size));
        auto examine = [&](int index, int first, int end) {
            RangeFindings &r = ranges[size_t(index)];
            r.rows = rows_.with_drop_rules();
            if (job_.quiet_mode)
                r.tally.quiet_lines = &r.quiet_lines;
            for (int j = first + 1; j <= end; ++j) {
                if (stop_requested(job_)) {
                    r.stopped_at = j;
                    return;
                }
                try {
                    examine_subtitle(j, r.rows, r.tally);
                } catch (...) {
                    r.fault = std::current_exception();
                }
                r.ends.append({r.rows.rows.size(), r.tally.counted.size(), r.quiet_lines.size(), r.tally.matches});
                if (r.fault)
                    return;
            }
        };
        bool finished = true;
        auto join = [&](int index) {
            RangeFindings &r = ranges[size_t(index)];
            const int first = index * range_size + 1;
            RangeFindings::Ends from{0, 0, 0, 0};
            for (qsizetype k = 0; k < r.ends.size(); ++k) {
                const int j = first + int(k);
                if (stop_requested(job_)) {
                    stopped_before(j);
                    return finished = false;
                }
                if (hooks_.progress)
                    hooks_.progress(j);
                const RangeFindings::Ends &to = r.ends.at(k);
                rows_.append_listed(r.rows, from.rows, to.rows);
                for (qsizetype i = from.counted; i < to.counted; ++i) {
                    const int entry = r.tally.counted.at(i);
                    counts_.contar_palavras(entries_.at(entry).erro, reported_.at(entry));
                }
                counts_.matches += to.matches - from.matches;
                result_.quiet_match_lines << r.quiet_lines.mid(from.quiet_lines, to.quiet_lines - from.quiet_lines);
                from = to;
            }
            const std::exception_ptr fault = r.fault;
            const int stopped_at = r.stopped_at;
            r = RangeFindings();
            if (fault)
                std::rethrow_exception(fault);
            if (stopped_at) {
                stopped_before(stopped_at);
                finished = false;
            }
            return finished;
        };
        for_cue_ranges(count, range_size, threads, examine, join);
        return finished;
    }

    // A detector step, whether the options run it, and the text it reads: 0 the stored text,
    // 1 T, 2 T without stops.
    struct DetectorStep {
        std::size_t step;
        bool on;
        int text;
    };
    static constexpr std::size_t step_count = 10;

    static const AnalysisJob &checked(const AnalysisJob &job)
    {
        if (!job.subtitle || !job.database || !job.rows)
            throw std::invalid_argument("analysis job without subtitle, database or rows");
        return job;
    }

    static std::array<DetectorStep, step_count> detector_steps(const AnalysisOptions &o)
    {
        return {{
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
        }};
    }

    // Every database match of the subtitle: listed unless an exception test drops it, and
    // counted towards the verdict.
    void search_database(const SearchForms &forms, const QString &nr_linha, const QString &stored,
                         const QString &t, ErrorRows &rows, Tally &tally) const
    {
        search_.find(forms, tally.found, tally.scratch);
        for (const DatabaseMatch &m : std::as_const(tally.found)) {
            const TlstLegendas &e = entries_.at(m.entry);
            const QString posicao = position_format(m.position);
            const QString &message = reported_.at(m.entry);
            const QString matched = matched_text(stored, m.position, e.erro.size());
            const MatchFate fate = database_match_fate(matched, e.erro, e.sugestao, message, stored, t,
                                                       m.position, job_.exceptions);
            const bool dropped = fate != MatchFate::Listed;
            const bool dropped_by_context = fate == MatchFate::AllowedByContext;
            if (!dropped)
                rows.add_error_row(nr_linha, posicao, message, e.erro, e.sugestao);
            if (job_.quiet_mode)
                *tally.quiet_lines << quiet_match_line(nr_linha, posicao, message, e.erro, e.sugestao);
            if (tally.counts) {
                ++tally.counts->matches;
                if (!dropped_by_context)
                    tally.counts->contar_palavras(e.erro, message);
            } else {
                ++tally.matches;
                if (!dropped_by_context)
                    tally.counted.append(m.entry);
            }
        }
    }

    void run_detectors(DetectorContext &ctx) const
    {
        for (const DetectorStep &s : steps_) {
            if (!s.on || !table_.steps[s.step])
                continue;
            const QString &text = s.text == 0   ? ctx.stored_text
                                  : s.text == 1 ? ctx.tags_blanked
                                                : ctx.tags_blanked_no_stops;
            table_.steps[s.step](ctx, text);
        }
    }

    void take_counts()
    {
        result_.verdict_count_a = counts_.a;
        result_.verdict_count_b = counts_.b;
        result_.match_count = counts_.matches;
    }

    const AnalysisJob &job_;
    const AnalysisHooks &hooks_;
    AnalysisResult &result_;
    const LoadedSubtitle &subtitle_;
    const ErrorDatabase &database_;
    ErrorRows &rows_;
    const DetectorTable &table_;
    const AnalysisOptions &o_;
    const bool dictionary_mode_;
    const QVector<TlstLegendas> &entries_;
    const DatabaseSearch search_;
    const std::array<DetectorStep, step_count> steps_;
    QStringList reported_;
    VerdictCounts counts_;
    // What the detectors ask of the whole subtitle, lent to them through rows_ while the run lasts.
    const SubtitleIndex index_;
    const SubtitleIndex *const index_before_;
};

} // namespace

AnalysisResult run_analysis(AnalysisJob job, const AnalysisHooks &hooks)
{
    AnalysisResult result;
    if (!job.started.isValid())
        job.started.start();
    try {
        AnalysisRun run(job, hooks, result);
        run.clear_rows();
        if (!run.examine_subtitles())
            return result;
        run.finish();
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
    return program_folder() + to_qstring(texts::quiet_report_file_name);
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

AnalysisResult run_dictionary_mode(const LoadedSubtitle &subtitle, DictionaryRun &dictionary, ErrorRows &rows)
{
    ErrorDatabase db;
    rows.subtitle_texts = &subtitle.subtitle_texts;
    AnalysisJob job;
    job.subtitle = &subtitle;
    job.database = &db;
    job.rows = &rows;
    job.options.chkDicionario = true;
    job.dictionary = &dictionary;
    return run_analysis(job);
}

} // namespace corvelo
