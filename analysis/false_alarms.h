#pragma once

// Correct text that a detector or a list would otherwise report: names and codes (products,
// places, people, "McLaren", "R2-D2", "IPv6"), abbreviations with points ("p.e.", "etc."),
// words in capitals and word pieces in brackets for the missing-accent lists, the thousands
// separator and the " ..." of an open list. Each detector asks the one test it needs; the
// lists behind them are data/words/names_and_codes.txt and data/words/abbreviations.txt.
// Read-only after the first call: safe from any thread.

#include <QString>
#include <QStringList>

namespace corvelo {

class SubtitleIndex;

// A word of data/words/names_and_codes.txt, compared exactly ("iPhone", "eBay", "mp3").
bool is_listed_name(const QString &word);

// A name or code with a digit: a capital initial (or digits, then capitals) and, in each piece
// between hyphens, letters in capitals or with an inner capital around one run of digits
// ("R2-D2", "C-3PO", "IPv6", "MP3", "A1", "COVID-19"). Not a word with letters around its
// digits ("N0s"), nor small letters after a capital with a digit ("Tenh0"), nor a word whose
// letters are only OCR look-alikes of digits ("1O") or that ends in a lone "0" ("ISS0").
bool is_name_with_digits(const QString &word);

// A name with an inner capital: a capital initial, small letters, then a capital followed by
// small letters ("McLaren", "PlayStation", "YouTube"). An inner "I" (the OCR reading of "l",
// as in "FaIar") does not make a name; such names are listed.
bool is_camel_case_name(const QString &word);

// The word is passed by the inner-capital and numbers-mixed-with-letters detectors.
bool is_name_or_code(const QString &word);

// A code of ASCII letters and digits, once no reading of its digits made a word: letters then
// digits ("eth1", "home0", "sda1", "md5"), digits then capitals ("4K", "5G") or a unit in
// small letters ("0x", "1080p", "64bit"), or digits between letters ("MD5sum", "L10N",
// "K8s", "W3C"), or numbers of two digits or more around letters ("300m25"). A lone "0", "1", "3" or "5" after one letter ("a1") or between small
// letters ("b1o") may be a misread letter, and digits around letters ("0r0") or other small
// letters after digits ("1ob") are no code either.
bool is_letter_digit_code(const QString &word);

// The token, exactly as written, stands as a whole word in another subtitle too: a name or a
// code that the text uses again, not a misreading. `index` is the 0-based subtitle it is in;
// `subtitle_index`, when given, indexes `subtitle_texts` (else every text is searched).
bool token_stands_elsewhere(const QStringList &subtitle_texts, qsizetype index, const QString &token,
                            const SubtitleIndex *subtitle_index = nullptr);

// The 1-based position holds a letter that belongs to an abbreviation with points: "p" and
// "e" of "p.e.", "n" of "n.º" (a letter, a point, and another letter-point piece touching it).
bool is_letter_of_dotted_abbreviation(const QString &text, int position);

// The point at the 1-based position ends an abbreviation: a single letter after a blank or a
// point ("p.e."), or a word of data/words/abbreviations.txt ("etc.", "Sr.").
bool point_ends_abbreviation(const QString &text, int position);

// A database match of a missing-accent list that is no fault: the matched text is in
// capitals ("SO", "CA"), a piece of a word in brackets ("servidor(es)", "(re)fazer"), a file
// extension right after its point ("o sufixo .so", "libc.so"), or a word in small letters
// right after the end of a sentence, the name of a parameter ("O valor é inteiro. va é o
// valor atual").
// `text` is the subtitle's text, `position` the 1-based start of the match, `length` its size.
bool is_missing_accent_message(const QString &reported_message);
bool missing_accent_is_no_fault(const QString &text, int position, int length);

// The word or words at the 1-based position (`length` characters) belong to a name that an
// acronym of the same text spells: the capitals of the name's words, short words in small
// letters between them left out, make a word in capitals that stands in the text too
// ("Secure SHell (SSH)", "Network Time Protocol (NTP)", "Rede de Área Local, LAN").
bool is_in_phrase_of_acronym(const QString &text, int position, int length);

// A database match that is no fault of its list. `text` is the subtitle's text ("|" between
// lines, tags blanked), `position` the 1-based start of the match, `length` its size:
// - a name spelled by an acronym of the text (is_in_phrase_of_acronym), or a word with a
//   capital initial inside a run of such words next to one the dictionaries do not know ("a
//   Network Time Protocol");
// - of the foreign-word groups, a word in capitals in a line that has small letters: a
//   keyword or an operator ("o operador AND");
// - of the "l" for "I" group, a match that holds no small "l" ("LR", a name in capitals).
bool database_match_is_no_fault(const QString &reported_message, const QString &text, int position,
                                int length);

// A possessive after its article ("o seu", "da sua") is the standard formal possessive (or
// "dele"): a finding of the third-person list only where the subtitle also speaks with "tu"
// ("tu", "te", "contigo", "teu", "-te"...), which the possessive then contradicts.
bool is_third_person_message(const QString &reported_message);
bool possessive_with_article_is_standard(const QString &erro, const QString &text);

// The line of the subtitle text ("|" between lines) that holds the 1-based position is in
// English: of its three or more words, fewer than half are words the European dictionaries
// accept and one at least is an English function word of data/words/english_function_words.txt
// ("It's the same old song", "Keep calm and carry on"). The lists check Portuguese; an
// English lyric or sign is quoted as it stands. `text` has its tags blanked.
bool line_is_in_another_language(const QString &text, int position);
// The message of the main other-language group, which finds such lines on purpose.
bool is_other_language_message(const QString &reported_message);

// The blank at the 1-based position, between digits, separates thousands ("10 000") or a
// date from a time ("12/05/2024 14:30").
bool blank_separates_thousands_or_time(const QString &text, int position);

// The " ." at the 1-based position begins the " ..." that ends an open list ("pão, leite ...").
bool blank_begins_open_list_ellipsis(const QString &text, int position);

} // namespace corvelo
