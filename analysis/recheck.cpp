#include "analysis/recheck.h"
#include "foundation/fixed_text.h"

#include "analysis/analysis_run.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_ocr.h"
#include "analysis/detector_texts.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

#include <QSet>

namespace corvelo {

namespace {

bool is_spacing_row(const Tlinhas_erro &row)
{
    return (row.mensagem_erro == to_qstring(texts::blank_spaces_message)
            && row.sugestao == to_qstring(texts::blank_spaces_suggestion))
        || (row.mensagem_erro == to_qstring(texts::spaces_between_numbers_message)
            && row.sugestao == to_qstring(texts::spaces_between_numbers_suggestion));
}

bool is_word_character(QChar c)
{
    return c.isLetterOrNumber();
}

// How a row's word is looked for in a text: as a word standing alone, or anywhere. A word
// written in lower case matches in any case, as the analysis's lower-cased search does; one
// with capitals only as written.
struct WordSearch {
    QString word;
    bool alone = true;
    bool any_case = true;

    // The text as searched: punctuation blanked except the word's own characters.
    QString searched(const QString &text) const
    {
        QString s = blank_punctuation_except(text, word);
        if (any_case)
            s = locale_lower_keep_length(s);
        return alone ? QStringLiteral(" ") + s + QStringLiteral(" ") : s;
    }
    QString needle() const
    {
        return alone ? QStringLiteral(" ") + word + QStringLiteral(" ") : word;
    }
    // The word is there at the 1-based position of the text.
    bool holds_at(const QString &text, qsizetype position) const
    {
        const QString n = needle();
        return position >= 1 && searched(text).mid(position - 1, n.size()) == n;
    }
    // Every 1-based position at which the word is there, left to right.
    QVector<qsizetype> positions(const QString &text) const
    {
        QVector<qsizetype> found;
        const QString hay = searched(text), n = needle();
        for (qsizetype i = hay.indexOf(n); i >= 0; i = hay.indexOf(n, i + 1))
            found.append(i + 1);
        return found;
    }
};

WordSearch search_for(const Tlinhas_erro &row, const QString &text_before, qsizetype old_position)
{
    WordSearch s;
    s.word = row.palavra_erro;
    s.any_case = locale_lower_keep_length(s.word) == s.word;
    if (s.any_case)
        s.word = locale_lower_keep_length(s.word);
    if (row.mensagem_erro == to_qstring(texts::substring_relocation_message) || row.palavra_erro == u"…") {
        s.alone = false;
        return s;
    }
    // As the word stood at its place; a row whose place no longer tells goes by the word's
    // edges ("''" never stands alone).
    if (s.holds_at(text_before, old_position))
        return s;
    s.alone = false;
    if (s.holds_at(text_before, old_position))
        return s;
    s.alone = is_word_character(s.word.front()) && is_word_character(s.word.back());
    return s;
}

// Where a position of the text before an edit stands after it, when the stretch of
// `length` characters there lies outside the edited part (the longest common start and end).
struct EditMap {
    qsizetype common_start = 0, common_end = 0, before_size = 0, growth = 0;

    EditMap(const QString &before, const QString &after)
    {
        const qsizetype shorter = std::min(before.size(), after.size());
        while (common_start < shorter && before.at(common_start) == after.at(common_start))
            ++common_start;
        while (common_end < shorter - common_start
               && before.at(before.size() - 1 - common_end) == after.at(after.size() - 1 - common_end))
            ++common_end;
        before_size = before.size();
        growth = after.size() - before.size();
    }
    // 0 when the stretch was edited.
    qsizetype mapped(qsizetype position, qsizetype length) const
    {
        if (position - 1 + length <= common_start)
            return position;
        if (position - 1 >= before_size - common_end)
            return position + growth;
        return 0;
    }
};

// One row of the block being re-located.
struct Relocation {
    qsizetype row = 0;               // index in rows.rows
    qsizetype old_position = 0;
    qsizetype expected = 0;          // its place after the edit, 0 when the edit touched it
    QVector<qsizetype> candidates;   // places of its word that the analysis would report
    qsizetype found = 0;
};

// Re-locates the rows of one subtitle after an edit: each row to its own occurrence of its
// word, through the analysis's drop rules; the spacing rows and the rows whose word is gone
// leave.
void relocate_rows(ErrorRows &rows, const QVector<qsizetype> &block, const QString &key,
                   const QString &before, const QString &text, const AnalysisOptions &options)
{
    const QString more_than_two = to_qstring(texts::more_than_two_lines_message);
    const QString t = blank_tags(text, options.ignore_curly_tags, options.ignore_angle_tags);
    const MatchExceptions exceptions = default_match_exceptions();
    const EditMap map(before, text);

    QVector<qsizetype> removed;
    QVector<Relocation> moving;
    for (qsizetype i : block) {
        const Tlinhas_erro &row = rows.rows.at(i);
        if (row.mensagem_erro == more_than_two) {
            if (!conta_nr_linhas_legenda(rows, text, QStringLiteral("0")))
                removed.append(i);
            continue;
        }
        if (is_spacing_row(row)) {
            removed.append(i);
            continue;
        }
        if (row.palavra_erro.isEmpty())
            continue; // about the whole subtitle: nothing to find
        Relocation r;
        r.row = i;
        r.old_position = row.posicao.toLongLong();
        const WordSearch search = search_for(row, before, r.old_position);
        r.expected = map.mapped(r.old_position, search.word.size());
        for (qsizetype p : search.positions(text)) {
            const QString matched = matched_text(text, int(p), row.palavra_erro.size());
            if (rows.drops_finding(key, position_format(int(p)), row.palavra_erro, row.sugestao)
                || database_match_fate(matched, row.palavra_erro, row.sugestao, row.mensagem_erro, text, t,
                                       int(p), exceptions) != MatchFate::Listed)
                continue;
            r.candidates.append(p);
        }
        moving.append(r);
    }

    // Rows of one message and word share their places: first the rows the edit left alone
    // take their own place, then each other row the free place nearest its old one.
    QSet<QString> taken;
    auto claim_key = [&](const Relocation &r, qsizetype p) {
        const Tlinhas_erro &row = rows.rows.at(r.row);
        return row.mensagem_erro + u'\x1f' + row.palavra_erro + u'\x1f' + QString::number(p);
    };
    for (Relocation &r : moving) {
        if (r.expected > 0 && r.candidates.contains(r.expected) && !taken.contains(claim_key(r, r.expected))) {
            r.found = r.expected;
            taken.insert(claim_key(r, r.found));
        }
    }
    for (Relocation &r : moving) {
        if (r.found > 0)
            continue;
        const qsizetype from = r.expected > 0 ? r.expected : r.old_position;
        for (qsizetype p : std::as_const(r.candidates)) {
            if (taken.contains(claim_key(r, p)))
                continue;
            // The nearest; of two as near, the later one.
            if (r.found == 0 || std::abs(p - from) <= std::abs(r.found - from))
                r.found = p;
        }
        if (r.found > 0)
            taken.insert(claim_key(r, r.found));
    }
    for (const Relocation &r : std::as_const(moving)) {
        if (r.found > 0)
            rows.rows[r.row].posicao = position_format(int(r.found));
        else
            removed.append(r.row);
    }
    std::sort(removed.begin(), removed.end());
    for (qsizetype k = removed.size() - 1; k >= 0; --k)
        rows.rows.removeAt(removed.at(k));
}

// The detectors that run again on the edited text, each while its box is ticked.
void run_detectors_again(ErrorRows &rows, const LoadedSubtitle &subtitle, const ErrorDatabase *database,
                         const AnalysisOptions &options, const QString &text, const QString &key)
{
    if (options.chkRemoverEspacosEntreNr)
        remover_espacos_entre_numeros(rows, text, key);
    if (options.chkEspacosDesnecessarios)
        detectar_espacos_em_branco(rows, text, key);
    if (options.chkErrosOCR)
        detectar_pontos_finais(rows, text, key);
    if (options.chkTraduAuto)
        detect_auto_translation_artifacts(rows, text, key);
    const QString tags_blanked = blank_tags(text, options.ignore_curly_tags, options.ignore_angle_tags);
    if (options.chkErrosOCR) {
        OcrCorrection pairs;
        if (database)
            pairs = [database](const QString &word) { return database->lookup_ocr_correction(word); };
        OcrDetectorEnv env{rows, pairs, subtitle.subtitle_encoding, {}};
        detectar_OCR_erros(env, tags_blanked, key);
    }
    if (options.cbErrosPercent)
        detectar_percentagens(rows, tags_blanked, key);
}

} // namespace

void erros_check_pos(ErrorRows &rows, LoadedSubtitle &subtitle, const ErrorDatabase *database,
                     const AnalysisOptions &options, RecheckState &state,
                     const QString *edited_text)
{
    if (state.current_subtitle_number == 0)
        state.current_subtitle_number = 1;
    const int n = state.current_subtitle_number;
    if (n < 1 || n > subtitle.subtitle_texts.size())
        return;
    // The text the rows were found in: the one the last run or re-check saw, else the one
    // stored until now.
    const bool searched_known = n <= rows.texts_searched.size();
    const QString before = searched_known ? rows.texts_searched.at(n - 1) : subtitle.subtitle_texts.at(n - 1);
    if (edited_text)
        subtitle.subtitle_texts[n - 1] = *edited_text;
    const QString text = subtitle.subtitle_texts.at(n - 1);
    const QString key = line_number_text(n, subtitle.subtitle_count_text);

    // The block of the subtitle's rows (the list is sorted by line).
    QVector<qsizetype> block;
    for (qsizetype i = 0; i < rows.rows.size(); ++i) {
        if (rows.rows.at(i).linha == key)
            block.append(i);
        else if (!block.isEmpty())
            break;
    }
    if (!block.isEmpty())
        state.current_error = rows.rows.at(block.last());

    rows.error_log.clear();
    // Unedited: every row stays exactly as it is.
    if (searched_known && before == text)
        return;

    relocate_rows(rows, block, key, before, text, options);
    rows.error_log.clear();
    run_detectors_again(rows, subtitle, database, options, text, key);
    rows.error_log.clear();
    rows.tratar_lista_erros();
    if (searched_known)
        rows.texts_searched[n - 1] = text;
}

} // namespace corvelo
