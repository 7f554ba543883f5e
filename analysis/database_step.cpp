/*
 * Turns the matches a database search finds in one subtitle into error rows and tallies. For each
 * match, run cuts the matched text from the stored line and asks database_match_fate whether a
 * false-alarm test drops it, a context allows it, or it stays listed. Only listed matches become
 * rows, but in quiet mode every match also gives a log line.
 */
#include "analysis/run_steps.h"

#include "analysis/false_alarms.h"
#include "analysis/suggestion_fit.h"
#include "foundation/scan_text.h"

namespace corvelo {

QString matched_text(const QString &stored, int position, qsizetype length)
{
    // position is 1-based, so position 5 with length 3 takes indices 4 to 6.
    QString s = stored.mid(position - 1, length);
    // A '|' between a subtitle's lines becomes a blank, keeping the length, so the tests see one
    // line.
    s.replace(u'|', u' ');
    return s;
}

MatchFate database_match_fate(const QString &matched, const QString &erro, const QString &sugestao,
                              const QString &message, const QString &stored, const QString &t,
                              int position, const MatchExceptions &exceptions)
{
    // Any one test is enough to drop the match; the exception-word callback is asked only when
    // set.
    if (only_initial_capital_differs(matched, sugestao) || is_uppercase_listed_word(matched, sugestao)
        || is_special_word_pair(matched, sugestao)
        || (is_missing_accent_message(message) && missing_accent_is_no_fault(stored, position, int(erro.size())))
        || (is_third_person_message(message) && possessive_with_article_is_standard(erro, t))
        || (!is_other_language_message(message) && line_is_in_another_language(t, position))
        || database_match_is_no_fault(message, t, position, int(matched.size()))
        || (exceptions.is_builtin_exception_word && exceptions.is_builtin_exception_word(matched)))
        return MatchFate::Dropped;
    // Context is asked only after every drop test has passed.
    if (exceptions.word_has_allowed_context && exceptions.word_has_allowed_context(matched, t, position))
        return MatchFate::AllowedByContext;
    return MatchFate::Listed;
}

QString quiet_match_line(const QString &nr_linha, const QString &posicao, const QString &message,
                         const QString &erro, const QString &sugestao)
{
    // The suggestion marker is added only when there is a suggestion.
    QString line = error_log_prefix(nr_linha, posicao) + message + erro;
    if (!sugestao.isEmpty())
        line += QString::fromUtf16(log_suggestion_marker) + sugestao;
    return line;
}

void DatabaseStep::run(const SearchForms &forms, const QString &nr_linha, const QString &stored, const QString &t,
                       ErrorRows &rows, MatchTally &tally) const
{
    // find fills tally.found, using tally.scratch, and the loop below reads only that.
    search.find(forms, tally.found, tally.scratch);
    for (const DatabaseMatch &m : std::as_const(tally.found)) {
        const TlstLegendas &e = entries.at(m.entry);
        const QString posicao = position_format(m.position);
        const QString &message = reported.at(m.entry);
        const QString matched = matched_text(stored, m.position, e.erro.size());
        const MatchFate fate = database_match_fate(matched, e.erro, e.sugestao, message, stored, t,
                                                   m.position, exceptions);
        const bool dropped = fate != MatchFate::Listed;
        const bool dropped_by_context = fate == MatchFate::AllowedByContext;
        const QString sugestao = suggestion_fitted_to_text(stored, m.position, e.erro, e.sugestao);
        // add_error_row can refuse the row; listed is then false and the quiet line is built here.
        const bool listed = !dropped && rows.add_error_row(nr_linha, posicao, message, e.erro, sugestao);
        // A listed row with a word and a suggestion has the report's line as its log line.
        if (quiet_mode)
            *tally.quiet_lines << (listed && !e.erro.isEmpty() && !sugestao.isEmpty()
                                       ? rows.last_error_log_line
                                       : quiet_match_line(nr_linha, posicao, message, e.erro, sugestao));
        if (tally.counts) {
            ++tally.counts->matches;
            // A match allowed by context still counts as a match, but not toward its word's count.
            if (!dropped_by_context)
                tally.counts->contar_palavras(e.erro, message);
        } else {
            ++tally.matches;
            if (!dropped_by_context)
                tally.counted.append(m.entry);
        }
    }
}

} // namespace corvelo
