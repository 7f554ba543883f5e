#include "analysis/search_forms.h"

#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

namespace corvelo {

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

} // namespace corvelo
