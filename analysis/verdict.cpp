/*
 * Keeps the per-run word counts of the two counted message kinds and turns them into a verdict. It
 * also builds the reported form of a message, tests for a match that differs only by its first
 * capital letter, and formats the final caption with the elapsed time.
 */
#include "analysis/verdict.h"
#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"

#include "analysis/analysis_texts.h"
#include "database/database_texts.h"

namespace corvelo {

namespace {

const QString &counted_other_language()
{
    // Built once, on first use, in the same reported form that contar_palavras receives, so a
    // plain equality test matches.
    static const QString s = reported_message(to_qstring(texts::other_language_message));
    return s;
}

const QString &counted_brazilian()
{
    static const QString s = reported_message(to_qstring(texts::brazilian_words_message));
    return s;
}

QString verdict_text(const char *which)
{
    return to_qstring(texts::verdict_prefix) + QString::fromUtf8(which);
}

} // namespace

void VerdictCounts::contar_palavras(const QString &palavra, const QString &message)
{
    if (message == counted_other_language()) {
        // A word is counted only under the first kind it turns up with; a later message of either
        // kind for the same word adds nothing.
        if (!counted_words.contains(palavra)) {
            counted_words.insert(palavra);
            ++a;
        }
    } else if (message == counted_brazilian()) {
        if (!counted_words.contains(palavra)) {
            counted_words.insert(palavra);
            ++b;
        }
    }
}

Verdict verdict_for(int a, int b, int matches)
{
    // Order matters. With a=3 and b=10 the result is Brazilian and red. With a=10 and b=10, a<b
    // fails, so b>=1 gives the blue "some Brazilian" verdict before a>=8 is ever tested.
    if (b >= 8 && a < b)
        return {verdict_text(texts::verdict_brazilian), VerdictColour::Red};
    if (b >= 1)
        return {verdict_text(texts::verdict_some_brazilian), VerdictColour::Blue};
    if (a >= 8)
        return {verdict_text(texts::verdict_other_language), VerdictColour::Red};
    if (matches == 0)
        return {verdict_text(texts::verdict_nothing_found), VerdictColour::Blue};
    return {verdict_text(texts::verdict_no_brazilian), VerdictColour::Blue};
}

QString reported_message(const QString &msg)
{
    // "Nota: " is kept as it is; "Nota:" has "t" two units from its end, so it gets a blank and
    // becomes "Nota: ".
    if (msg.size() >= 2 && msg.at(msg.size() - 2) == u':')
        return msg;
    return msg + u' ';
}

bool only_initial_capital_differs(const QString &matched, const QString &suggestion)
{
    // lowercase_a_to_z keeps the length: texts of two lengths never agree.
    if (matched.isEmpty() || suggestion.isEmpty() || matched.size() != suggestion.size())
        return false;
    if (lowercase_a_to_z(matched) != lowercase_a_to_z(suggestion))
        return false;
    // An identical first unit leaves no capital to differ by.
    if (matched.at(0) == suggestion.at(0))
        return false;
    // For example, "Voce" against "voce": the lowered "V" equals "v", and the rest is then
    // compared as it stands.
    if (lowercase_a_to_z(matched.at(0)) != suggestion.at(0))
        return false;
    return QStringView(matched).mid(1) == QStringView(suggestion).mid(1);
}

QString format_elapsed_time(qint64 ms)
{
    if (ms >= 1000) {
        // whole seconds, halves to the even one
        qint64 q = ms / 1000;
        const qint64 r = ms % 1000;
        // 2500 ms gives q=2 and r=500 with q even, so the result stays 2 seconds; 3500 gives 4,
        // and 2501 gives 3.
        if (r > 500 || (r == 500 && (q % 2) == 1))
            ++q;
        return QString::number(q) + u' ' + to_qstring(texts::seconds_unit_text);
    }
    // Below one second the exact count is shown, for example "999 " plus the unit.
    return QString::number(ms) + u' ' + to_qstring(texts::milliseconds_unit_text);
}

QString final_result_caption(const QString &verdict_caption, int row_count, qint64 elapsed_ms)
{
    return verdict_caption + to_qstring(texts::error_count_caption) + QString::number(row_count)
           + u' ' + to_qstring(texts::elapsed_time_caption) + format_elapsed_time(elapsed_ms);
}

} // namespace corvelo
