#include "subtitles/subtitle_word_index.h"

#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/text_pieces.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

// The markup tokens left out of the index, made into strings once.
struct IndexMarkupTokens {
    QString tokens[3] = {to_qstring(st::index_markup_token_1), to_qstring(st::index_markup_token_2),
                         to_qstring(st::index_markup_token_3)};
};

const QString (&index_markup_tokens())[3]
{
    static const IndexMarkupTokens m;
    return m.tokens;
}

// Latin-1 letters lower-cased in place one for one ("A".."Z" and "À".."Þ" but "×" move by
// 0x20), as toLower() gives them; false, with the units left part done, at the first unit
// outside Latin-1 (the caller then lower-cases the text through toLower()).
bool lower_latin1_in_place(QChar *d, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u < u'A')
            continue;
        if (u >= 0x100)
            return false;
        if ((u <= u'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            d[i] = QChar(char16_t(u + 0x20));
    }
    return true;
}

// The text without its markup tokens (all three begin with "<"; most subtitles hold none).
QString without_markup_tokens(const QString &text)
{
    if (!text.contains(QLatin1Char('<')))
        return text;
    const QString(&tokens)[3] = index_markup_tokens();
    QString t = replace_all_ignore_case(text, tokens[0], QString());
    t = replace_all_ignore_case(t, tokens[1], QString());
    return replace_all_ignore_case(t, tokens[2], QString());
}

// Appends the indexed form of one subtitle text to `out`: markup tokens removed, lower case.
void append_indexed_text(QString &out, const QString &text)
{
    const QString t = without_markup_tokens(text);
    const qsizetype at = out.size();
    out.append(t);
    if (!lower_latin1_in_place(out.data() + at, t.size())) {
        out.truncate(at);
        out.append(t.toLower());
    }
}

// The lower-case and indexed forms of a unit below 0x100, one look-up each; an indexed form of
// 0 marks a unit that only the general path handles ("<" and "{", which may begin a markup
// token, and NUL).
struct IndexTables {
    // The lower-case form in the low half, the indexed one in the high half: one look-up.
    std::uint32_t forms[0x100];
    char16_t lower(char16_t u) const { return char16_t(forms[u]); }
    char16_t indexed(char16_t u) const { return char16_t(forms[u] >> 16); }
};

IndexTables make_index_tables(TextEncoding encoding)
{
    IndexTables t;
    for (char16_t u = 0; u < 0x100; ++u) {
        QChar c(u);
        lower_latin1_in_place(&c, 1);
        const char16_t indexed = blanked_for_scan(c.unicode(), false, encoding) ? u' ' : c.unicode();
        t.forms[u] = c.unicode() | std::uint32_t(indexed) << 16;
    }
    for (const char16_t u : {u'\0', u'<', u'{'})
        t.forms[u] &= 0xFFFF;
    return t;
}

const IndexTables &index_tables(TextEncoding encoding)
{
    static const IndexTables utf8 = make_index_tables(TextEncoding::Utf8);
    static const IndexTables other = make_index_tables(TextEncoding::Ansi);
    return encoding == TextEncoding::Utf8 ? utf8 : other;
}

// Whether the text takes the one-pass path: all Latin-1, no markup, no NUL (most texts).
bool indexed_in_one_pass(const QString &text, const IndexTables &tables)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (t[i] >= 0x100 || !tables.indexed(t[i]))
            return false;
    return true;
}

// A text off the one-pass path: its lower-case and indexed forms as index_subtitle_words
// makes them.
struct IndexedForms {
    QString lower, indexed;
};

IndexedForms indexed_forms(const QString &text, TextEncoding encoding)
{
    IndexedForms f;
    append_indexed_text(f.lower, text);
    f.indexed = blank_punctuation_for_scan(f.lower, false, encoding);
    return f;
}

} // namespace

void BatchIndex::finish(QString &&room)
{
    if (finished_)
        return;
    finished_ = true;
    if (added_ == 0) {
        QString blanked = blank_punctuation_for_scan(sub_.subtitle_lowercase_text.mid(from_), false,
                                                     sub_.subtitle_encoding);
        if (sub_.subtitle_word_index.isEmpty())
            sub_.subtitle_word_index = std::move(blanked);
        else
            sub_.subtitle_word_index += blanked;
        return;
    }
    const QStringList &texts = sub_.subtitle_texts;
    const IndexTables &tables = index_tables(sub_.subtitle_encoding);
    qsizetype lower_units = 0, index_units = 0;
    const bool fresh = sub_.subtitle_lowercase_text.isEmpty() && sub_.subtitle_word_index.isEmpty();
    if (fresh) {
        // Both in one block (the room when it is large enough), first with room for " " and
        // the text for every text: written in one pass when no form is longer than its text
        // (the markup a form leaves out only shortens it), else sized first below.
        qsizetype units = 0;
        for (qsizetype k = first_; k < first_ + added_; ++k)
            units += 1 + texts[k].size();
        TextPieces pieces(std::move(room), 2 * units + 2);
        QChar *lower = pieces.room(2 * units + 1);
        QChar *index = lower + units + 1;
        if (write_within(lower, index, units, lower_units, index_units)) {
            sub_.subtitle_lowercase_text = pieces.take(lower_units);
            pieces.skip_to(index);
            sub_.subtitle_word_index = pieces.take(index_units);
            pieces.release_unused();
            return;
        }
        room = pieces.give_back();
        lower_units = index_units = 0;
    }
    std::vector<IndexedForms> others; // of the texts off the one-pass path, in order
    std::vector<bool> one_pass(static_cast<std::size_t>(added_), false);
    for (qsizetype k = 0; k < added_; ++k) {
        const QString &t = texts[first_ + k];
        if ((one_pass[std::size_t(k)] = indexed_in_one_pass(t, tables))) {
            lower_units += 1 + t.size();
            index_units += 1 + t.size();
        } else {
            others.push_back(indexed_forms(t, sub_.subtitle_encoding));
            lower_units += 1 + others.back().lower.size();
            index_units += 1 + others.back().indexed.size();
        }
    }
    const auto write = [&](QChar *lower, QChar *index) {
        auto *l = reinterpret_cast<char16_t *>(lower);
        auto *x = reinterpret_cast<char16_t *>(index);
        std::size_t other = 0;
        for (qsizetype k = 0; k < added_; ++k) {
            *l++ = u' ';
            *x++ = u' ';
            if (!one_pass[std::size_t(k)]) {
                const IndexedForms &f = others[other++];
                l = std::copy(f.lower.utf16(), f.lower.utf16() + f.lower.size(), l);
                x = std::copy(f.indexed.utf16(), f.indexed.utf16() + f.indexed.size(), x);
                continue;
            }
            const QString &t = texts[first_ + k];
            const char16_t *u = reinterpret_cast<const char16_t *>(t.constData());
            for (qsizetype i = 0, n = t.size(); i < n; ++i) {
                l[i] = tables.lower(u[i]);
                x[i] = tables.indexed(u[i]);
            }
            l += t.size();
            x += t.size();
        }
    };
    if (fresh) {
        TextPieces pieces(std::move(room), lower_units + index_units + 2);
        QChar *lower = pieces.room(lower_units + index_units + 1);
        write(lower, lower + lower_units + 1);
        sub_.subtitle_lowercase_text = pieces.take(lower_units);
        sub_.subtitle_word_index = pieces.take(index_units);
        pieces.release_unused();
        return;
    }
    QString lower(lower_units, Qt::Uninitialized), index(index_units, Qt::Uninitialized);
    write(lower.data(), index.data());
    sub_.subtitle_lowercase_text += lower;
    sub_.subtitle_word_index += index;
}

bool BatchIndex::write_within(QChar *lower, QChar *index, qsizetype units, qsizetype &lower_units,
                              qsizetype &index_units) const
{
    const QStringList &texts = sub_.subtitle_texts;
    const IndexTables &tables = index_tables(sub_.subtitle_encoding);
    auto *l = reinterpret_cast<char16_t *>(lower);
    auto *x = reinterpret_cast<char16_t *>(index);
    qsizetype at_lower = 0, at_index = 0;
    for (qsizetype k = first_; k < first_ + added_; ++k) {
        const QString &t = texts[k];
        const char16_t *u = reinterpret_cast<const char16_t *>(t.constData());
        const qsizetype n = t.size();
        l[at_lower++] = u' ';
        x[at_index++] = u' ';
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = u[i];
            if (c >= 0x100)
                break;
            const std::uint32_t forms = tables.forms[c];
            if (forms < 0x10000)
                break;
            l[at_lower + i] = char16_t(forms);
            x[at_index + i] = char16_t(forms >> 16);
        }
        if (i == n) {
            at_lower += n;
            at_index += n;
            continue;
        }
        const IndexedForms f = indexed_forms(t, sub_.subtitle_encoding);
        if (at_lower + f.lower.size() > units || at_index + f.indexed.size() > units)
            return false;
        std::copy(f.lower.constData(), f.lower.constData() + f.lower.size(), lower + at_lower);
        std::copy(f.indexed.constData(), f.indexed.constData() + f.indexed.size(), index + at_index);
        at_lower += f.lower.size();
        at_index += f.indexed.size();
    }
    lower_units = at_lower;
    index_units = at_index;
    return true;
}

void index_subtitle_words(LoadedSubtitle &sub, const QString &text)
{
    QString t;
    append_indexed_text(t, text);
    sub.subtitle_word_index += QLatin1Char(' ');
    sub.subtitle_word_index += blank_punctuation_for_scan(t, false, sub.subtitle_encoding);
    sub.subtitle_lowercase_text += QLatin1Char(' ');
    sub.subtitle_lowercase_text += t;
}

} // namespace corvelo
