#pragma once

// Searches of one subtitle text by the detectors: which characters it holds, and a plain
// search for a short pattern.

#include <QString>

#include <string>

namespace corvelo {

// Which characters up to U+00FF a text holds, found in one pass: a search for a pattern one of
// whose characters is missing can be left out.
class CharsPresent {
public:
    explicit CharsPresent(const QString &text)
    {
        for (QChar c : text)
            if (c.unicode() < 256)
                latin1_[c.unicode()] = true;
    }
    // Characters above U+00FF are not kept: a pattern holding one is always searched.
    bool all_of(const QString &pattern) const
    {
        for (QChar c : pattern)
            if (c.unicode() < 256 && !latin1_[c.unicode()])
                return false;
        return true;
    }

private:
    bool latin1_[256] = {};
};

// The 0-based place of `pattern` in `text` at or after the 0-based `from`, or -1: what
// QString::indexOf finds, with no setup (a subtitle line is short). The places are found by
// one unit of the pattern, its first that is no blank, through the fast search of one unit,
// and each is then compared whole.
inline qsizetype find_in_text(const QString &text, const QString &pattern, qsizetype from = 0)
{
    if (from < 0 || from > text.size())
        return -1;
    const qsizetype m = pattern.size();
    if (m == 0)
        return from;
    if (m == 1)
        return text.indexOf(pattern.front(), from);
    qsizetype k = 0;
    while (k < m - 1 && pattern.at(k) == u' ')
        ++k;
    const QChar key = pattern.at(k);
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *p = reinterpret_cast<const char16_t *>(pattern.constData());
    const qsizetype last = text.size() - m; // the last place a whole pattern fits
    for (qsizetype at = text.indexOf(key, from + k); at >= 0; at = text.indexOf(key, at + 1)) {
        const qsizetype place = at - k;
        if (place > last)
            return -1;
        if (std::char_traits<char16_t>::compare(t + place, p, std::size_t(m)) == 0)
            return place;
    }
    return -1;
}

// The 1-based place of `pattern` in `text` at or after the 1-based `from`, or 0.
inline qsizetype find_from(const QString &text, const QString &pattern, qsizetype from)
{
    const qsizetype i = find_in_text(text, pattern, qMax<qsizetype>(from, 1) - 1);
    return i < 0 ? 0 : i + 1;
}

} // namespace corvelo
