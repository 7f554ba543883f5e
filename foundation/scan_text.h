#pragma once

#include "foundation/text_encoding.h"

#include <QString>

// Preparing a subtitle text (lines joined by "|") for word look-ups, and the small text
// routines of the analysis and the requests.

namespace corvelo {

// Blanks punctuation and markup before words are looked up. A single character becomes one
// space and a markup token as many spaces as it has characters, so every position is kept. With keep_sentence_punctuation "," "?" "!" ":" "." stay, except that "?" is
// always blanked in a UTF-8 subtitle (pass the open subtitle's subtitle_encoding). Apostrophes,
// "-" and accented letters stay.
QString blank_punctuation_for_scan(const QString &line, bool keep_sentence_punctuation, TextEncoding encoding);
// Whether blank_punctuation_for_scan turns the character, outside a markup token, into a space.
bool blanked_for_scan(char16_t c, bool keep_sentence_punctuation, TextEncoding encoding);
// The same blanking step by step: character sets and markup tokens in their fixed order (the
// order decides which tokens are still whole when their turn comes). Slower;
// blank_punctuation_for_scan gives the same text (the tests hold one against the other).
QString blank_punctuation_in_steps(const QString &line, bool keep_sentence_punctuation, TextEncoding encoding);
// The re-check's blanking: each of . , " ? ! : ; ) ( ' « » not in keep_set becomes a space,
// then the tags and "¡", tab and "|"; it does not look at the encoding.
QString blank_punctuation_except(const QString &line, const QString &keep_set);
// Every "?" becomes a space.
QString question_marks_to_spaces(const QString &line);

// The text at a match is the fixed place name and the suggestion its common word.
bool is_special_word_pair(const QString &text, const QString &suggestion);
// A word of the uppercase exception list contains the suggestion, and the text is the
// suggestion in capitals ("a" to "z", then "ç" and "ã"; other accented letters stay small).
bool is_uppercase_listed_word(const QString &text, const QString &suggestion);

// The text as a URL parameter: through the ANSI code page, then space, control characters,
// characters from 128 up and * < > # % " { } | \ ^ [ ] ` as "%XX" per UTF-8 byte; a "%" already
// followed by two hexadecimal digits is kept. "1.0 Beta 44" gives "1.0%20Beta%2044".
QString url_params_encode(const QString &text);

// Inserts a space after a dialogue dash at the start of a line ("-Vem.|-Vou." gives
// "- Vem.|- Vou."), unless the line before ends with "-" and has at least 2 characters.
QString space_after_dialogue_dash(const QString &text);

} // namespace corvelo
