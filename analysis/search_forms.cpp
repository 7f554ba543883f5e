#include "analysis/search_forms.h"

#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

#include <algorithm>

namespace corvelo {

QString locale_lower_keep_length(const QString &text)
{
    // A text already in small letters is handed back as it is, without a copy.
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && small_letter(p[i].unicode()) == p[i].unicode())
        ++i;
    if (i == n)
        return text;
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    std::copy(p, p + i, d);
    for (; i < n; ++i)
        d[i] = QChar(small_letter(p[i].unicode()));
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

// " " + text + " " in one piece: in small letters when `lower`, every "'" made " " when
// `no_apostrophes`.
QString padded_form(const QString &text, bool lower, bool no_apostrophes)
{
    QString out(text.size() + 2, Qt::Uninitialized);
    QChar *d = out.data();
    *d++ = u' ';
    for (QChar c : text) {
        char16_t u = lower ? small_letter(c.unicode()) : c.unicode();
        if (no_apostrophes && u == u'\'')
            u = u' ';
        *d++ = QChar(u);
    }
    *d = u' ';
    return out;
}

// blanked_for_scan of the characters below U+0100, without and with the sentence
// punctuation kept, for one encoding.
struct BlankedBelow256 {
    bool plain[256], punct[256];

    explicit BlankedBelow256(TextEncoding encoding)
    {
        for (char16_t c = 0; c < 256; ++c) {
            plain[c] = blanked_for_scan(c, false, encoding);
            punct[c] = blanked_for_scan(c, true, encoding);
        }
    }
};

const BlankedBelow256 &blanked_below_256(TextEncoding encoding)
{
    // Only UTF-8 blanks otherwise.
    static const BlankedBelow256 utf8(TextEncoding::Utf8), other(TextEncoding::Ansi);
    return encoding == TextEncoding::Utf8 ? utf8 : other;
}

} // namespace

SearchForms build_search_forms(const QString &t, TextEncoding encoding, bool database_mode)
{
    SearchForms f;
    f.lower_from_cased = true;
    // A markup token ("<" or "{" begins each) is blanked whole: those texts take the steps of
    // blank_punctuation_for_scan. Any other text is blanked a character at a time, so the
    // three forms are made in one pass.
    if (t.contains(u'<') || t.contains(u'{')) {
        const QString plain = blank_punctuation_for_scan(t, false, encoding);
        f.cased = padded_form(plain, false, false);
        f.lower = padded_form(plain, true, database_mode);
        f.punct = padded_form(blank_punctuation_for_scan(t, true, encoding), true, false);
        return f;
    }
    f.punct_from_lower = true;
    const BlankedBelow256 &blanked = blanked_below_256(encoding);
    const qsizetype n = t.size();
    f.cased = QString(n + 2, Qt::Uninitialized);
    f.lower = QString(n + 2, Qt::Uninitialized);
    f.punct = QString(n + 2, Qt::Uninitialized);
    QChar *cased = f.cased.data(), *lower = f.lower.data(), *punct = f.punct.data();
    *cased++ = *lower++ = *punct++ = u' ';
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool blank_plain = u < 256 ? blanked.plain[u] : blanked_for_scan(u, false, encoding);
        const bool blank_punct = u < 256 ? blanked.punct[u] : blanked_for_scan(u, true, encoding);
        const char16_t p = blank_plain ? u' ' : u;
        const char16_t small = small_letter(p);
        *cased++ = p;
        *lower++ = database_mode && small == u'\'' ? u' ' : small;
        *punct++ = blank_punct == blank_plain ? small : blank_punct ? u' ' : small_letter(u);
    }
    *cased = *lower = *punct = u' ';
    return f;
}

} // namespace corvelo
