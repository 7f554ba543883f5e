#pragma once

// Searches of one subtitle text by the detectors: which characters it holds, and a plain
// search for a short pattern.

#include <QString>

#include <string_view>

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
// QString::indexOf finds, by a plain scan that needs no setup (a subtitle line is short).
inline qsizetype find_in_text(const QString &text, const QString &pattern, qsizetype from = 0)
{
    if (from < 0 || from > text.size())
        return -1;
    if (pattern.size() == 1)
        return text.indexOf(pattern.front(), from);
    const std::u16string_view t(reinterpret_cast<const char16_t *>(text.constData()), std::size_t(text.size()));
    const std::u16string_view p(reinterpret_cast<const char16_t *>(pattern.constData()), std::size_t(pattern.size()));
    const std::size_t at = t.find(p, std::size_t(from));
    return at == std::u16string_view::npos ? -1 : qsizetype(at);
}

// The 1-based place of `pattern` in `text` at or after the 1-based `from`, or 0.
inline qsizetype find_from(const QString &text, const QString &pattern, qsizetype from)
{
    const qsizetype i = find_in_text(text, pattern, qMax<qsizetype>(from, 1) - 1);
    return i < 0 ? 0 : i + 1;
}

} // namespace corvelo
