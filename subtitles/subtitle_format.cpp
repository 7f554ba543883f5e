/*
 * Sorts a subtitle file by the shape of its lines. It finds the first two lines that are not
 * blank, tests the first against a row of shape rules, and names the type only for the SubRip and
 * MicroDVD shapes. The QStringList overload makes views of the list and hands them to the span
 * overload. When two such lines cannot be found, index_error is set and the result is empty.
 */
#include "subtitles/subtitle_format.h"

#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

#include <vector>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

// Trim of spaces and control characters, as the shape rules see a line.
bool blank_after_trim(QStringView s)
{
    // An empty line counts as blank too.
    for (QChar c : s)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

// Character at 1-based position p, or 0 when the line is shorter.
QChar char_at(QStringView s, qsizetype p)
{
    // The null QChar equals none of the characters the rules compare it with, so a short line
    // simply fails those tests.
    return (p >= 1 && p <= s.size()) ? s[p - 1] : QChar();
}

// A whole decimal number (optional sign, 32-bit) other than -1.
bool is_whole_number_not_minus_one(QStringView line)
{
    bool ok = false;
    // ok is false on an empty line, on stray characters or when the number overflows 32 bits.
    const int v = trim_controls(line).toInt(&ok, 10);
    return ok && v != -1;
}

// Finds the next line that is not blank, from index i. Gives up on the line before the last
// one; false when the search runs past the end.
bool find_shape_line(std::span<const QStringView> lines, qsizetype &i)
{
    const qsizetype n = qsizetype(lines.size());
    for (;;) {
        if (i < 0 || i >= n)
            return false;
        if (!blank_after_trim(lines[i]))
            return true;
        // This stops even when the line is blank, so the line handed back may be blank. Example
        // with three blank lines: the first search stops at index 1. The second search then starts
        // at 2 and runs past the end, which gives false.
        if (i + 1 == n - 1)
            return true;
        ++i;
    }
}

} // namespace

QString GetSubtitleType(const QStringList &lines, bool *index_error)
{
    const std::vector<QStringView> views(lines.begin(), lines.end());
    return GetSubtitleType(std::span<const QStringView>(views), index_error);
}

QString GetSubtitleType(std::span<const QStringView> lines, bool *index_error)
{
    if (index_error)
        *index_error = false;
    qsizetype i = 0;
    if (!find_shape_line(lines, i)) {
        if (index_error)
            *index_error = true;
        return QString();
    }
    const QStringView l1 = lines[i];
    ++i;
    if (!find_shape_line(lines, i)) {
        if (index_error)
            *index_error = true;
        return QString();
    }
    const QStringView l2 = lines[i];

    // Each rule that matches overwrites the code, so the last match wins. "12" ends as 1 and
    // "{1}{25}Hi" ends as 2, because no later rule matches them.
    int code = 0;
    if (!l1.isEmpty()) {
        if (is_whole_number_not_minus_one(l1))
            code = 1;
        if (l1.startsWith(QLatin1Char('{')))
            code = 2;
        if (l1.startsWith(QLatin1Char('['))) {
            if (l1 == to_qstring(st::shape_header_line))
                code = 14;
            else if (char_at(l1, 4) == QLatin1Char(':'))
                code = 7;
            else
                code = 3;
        }
        if (l1.size() >= 2 && l1.at(0).unicode() >= '0' && l1.at(0).unicode() <= '9' &&
            l1.contains(QLatin1Char(':')))
            code = 4;
        if (l1.left(9) == l2.left(9) && char_at(l1, 10) == QLatin1Char('1') &&
            char_at(l2, 10) == QLatin1Char('2'))
            code = 5;
        {
            const qsizetype p = l1.indexOf(to_qstring(st::shape_token_1));
            if (p > 0 && l1.at(p - 1).unicode() >= '0' && l1.at(p - 1).unicode() <= '9')
                code = 6;
        }
        if (l1.startsWith(QLatin1Char('/')))
            code = 8;
        if (l1.contains(to_qstring(st::shape_token_2)))
            code = 9;
        if (l1.startsWith(QLatin1Char('%')) && l1.contains(to_qstring(st::shape_token_3)))
            code = 10;
        if (char_at(l1, 11) == QLatin1Char(',') && char_at(l1, 22) == QLatin1Char(',') &&
            l1.indexOf(to_qstring(st::shape_token_4)) == 22)
            code = 11;
        if (l1.startsWith(QLatin1Char('{')) && char_at(l1, 10) == QLatin1Char('}') &&
            char_at(l1, 4) == QLatin1Char(':'))
            code = 12;
        {
            // With no comma, comma is -1 and position 8 of the line is tested.
            const qsizetype comma = l1.indexOf(QLatin1Char(',')); // -1 when none
            if (char_at(l1, comma + 1 + 8) == QLatin1Char(','))
                code = 13;
        }
    }
    // Codes 3 to 14 give the same empty result as no match.
    if (code == 1)
        return to_qstring(st::srt_type_name);
    if (code == 2)
        return to_qstring(st::sub_type_name);
    return QString();
}

} // namespace corvelo
