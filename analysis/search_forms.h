#pragma once

// The texts of one subtitle that the database search and the detectors read: the stored text
// with its tags blanked (T), its three search forms, and the small-letter form that keeps
// every position.

#include "foundation/text_encoding.h"

#include <QString>

namespace corvelo {

// The three search forms of one subtitle, each " " + text + " ", in the order tried.
struct SearchForms {
    QString lower;  // search_form_lower
    QString cased;  // search_form_cased
    QString punct;  // search_form_punct
    // Each unit of `lower` is small_letter of the unit of `cased` at its place, or a blank for
    // an apostrophe (build_search_forms makes them so).
    bool lower_from_cased = false;
    // `punct` differs from `lower` only where it holds one of , ? ! : . ' (build_search_forms
    // makes them so for a text without a markup token).
    bool punct_from_lower = false;
    const QString &form(int i) const { return i == 0 ? lower : i == 1 ? cased : punct; }
};

// The small letter of one unit, as the search forms and locale_lower_keep_length make it:
// "A" to "Z" without a call, the other units below U+0080 as they are, the rest through
// QChar::toLower.
inline char16_t small_letter(char16_t u)
{
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    return QChar(u).toLower().unicode();
}

// The three search forms of one subtitle text T (tags already blanked per the options).
SearchForms build_search_forms(const QString &tags_blanked, TextEncoding encoding,
                               bool database_mode);
// T: the stored text with {…} and <…> spans blanked as the options say (positions kept).
QString blank_tags(const QString &stored_text, bool ignore_curly_tags, bool ignore_angle_tags);
// Lower case character by character (accented capitals too); the length never changes.
QString locale_lower_keep_length(const QString &text);

} // namespace corvelo
