#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Plain text and list routines. Positions are 1-based UTF-16 positions, 0 for not found;
// list searches give -1 when nothing is found. Routines that fill a list clear it first.
// None keeps state; all may run on any thread.

namespace corvelo {

// --- Replacing and case folding ---------------------------------------------------------

// Every occurrence of old_text, left to right without overlap, becomes new_text. Text and
// old_text are compared upper-cased character by character (Unicode simple mapping), so "Á"
// matches "á". An empty old_text or text gives the text unchanged.
QString replace_all_ignore_case(const QString &text, const QString &old_text, const QString &new_text);
// The same, compared exactly.
QString replace_all(const QString &text, const QString &old_text, const QString &new_text);

// "A" to "Z" and the 22 capitals "ÁÀÃÄÂÊÉÈËÍÌÏÓÒÖÕÔÚÙÜÑÇ" made small; nothing else changes
// ("Û", "Î", "Å" stay). The fold with which words are compared. Length is kept.
QString lowercase_with_accents(const QString &text);
// "A" to "Z" made small; every other character, accented capitals included, as it stands.
QChar lowercase_a_to_z(QChar c);
QString lowercase_a_to_z(const QString &text);
// Accents taken off (case kept); "Ô", "ô", "Î", "î", "Ñ", "ñ" stay as they are.
QString strip_accents(const QString &text);
// True when no character is "a" to "z" (an accented small letter does not count; "" true).
bool is_all_uppercase(const QString &text);
// Characters of the text found in "abcdefghijklmnopqrstuvwxyzáàçôóòéè".
int count_lowercase_letters(const QString &text);
// Characters of the text found in "A" to "Z".
int count_uppercase_letters(const QString &text);

// --- Character-class tests (substring tests against fixed alphabets) ---------------------

// The text with "A" to "Z" made small occurs in "abcdefghijklmnoprstuvwxyz" (no "q"). "" false.
bool is_letter(const QString &text);
// The same against "abcdefghijklmnoprstuvwxyz:".
bool is_letter_or_colon(const QString &text);
// The text occurs in "0123456789": any digit or an ascending run such as "345". "" false.
bool is_digit(const QString &text);
// Every character is "0" to "9"; "" true.
bool is_all_digits(const QString &text);
// is_all_digits after every "," and "." is removed.
bool is_number(const QString &text);

// --- Positions -----------------------------------------------------------------------------

// The word of the text around the 1-based position: out gets exactly two items, the word and
// its 1-based start as decimal text. Separators are space ! " ' , . : ; < > ? | (after accent
// stripping); one leading "-" is dropped. A position outside the text gives "" and "0".
void word_at_position(const QString &text, int position, QStringList &out);
// Start of the last occurrence of sub (occurrences taken from the left without overlap);
// 0 when none or when sub is empty.
int last_pos(const QString &sub, const QString &text);
// First occurrence of sub at or after offset; 0 when none, when sub is empty or offset < 1.
// With offset 0 it first pauses about 1 ms (wait_ms on the main thread, a plain sleep
// elsewhere).
int pos_from_with_pump(const QString &sub, const QString &text, int offset);

// --- Removing spans --------------------------------------------------------------------------

// Mode 1 deletes every span from open_text to the first close_text at or after it (both
// included); mode 2 overwrites it with as many spaces, keeping positions. Other modes or empty
// delimiters give the text unchanged.
QString remove_between_delimiters(const QString &text, const QString &open_text, const QString &close_text, int mode);
// Deletes every span from "<" to the first ">" after it; an unclosed "<" and all behind it stay.
QString remove_angle_tags(const QString &text);
// The text without its leading and trailing spaces and control characters (units up to
// U+0020), as a view into it.
QStringView trim_controls(QStringView text);

// --- Lists -----------------------------------------------------------------------------------

// Clears the list and adds the pieces of text + delimiter between delimiters: "a||b|" gives
// "a", "", "b", ""; "" gives one empty piece. An empty delimiter gives the whole text as one piece.
void split_string(QStringList &list, const QString &text, const QString &delimiter);
void split_string_2(QStringList &list, const QString &text, const QString &delimiter);
// Every item followed by the separator, the last too; an empty list gives "".
QString join_strings(const QStringList &list, const QString &separator);
// Some item equals the text exactly.
bool list_contains(const QStringList &list, const QString &text);
// Index of the first item at or after start (negative counts as 0) equal to the text; with
// exact false both pass through lowercase_with_accents first. -1 when none.
int find_in_list(const QString &text, const QStringList &list, int start, bool exact);
// Index of the first item at or after start that contains the text (case-sensitive); an empty
// text is found nowhere. -1 when none.
int find_containing_in_list(const QString &text, const QStringList &list, int start);

// --- Small conversions ------------------------------------------------------------------------

// The text cut into groups of n characters counted from its end, joined by one space:
// "1234567" with 3 gives "1 234 567". With n < 1 the text stays as it is.
QString group_characters_from_right(const QString &text, int n);
// The text count times; "" for count <= 0.
QString repeat_string(int count, const QString &text);
// CR LF.
QString crlf();
// True only for exactly "sim".
bool is_sim(const QString &text);
// "sim" or "não".
QString bool_to_sim_nao(bool value);
// Escapes the 21 characters space ! * ' ( ) ; : @ & = + $ , / ? % # [ ] . as "%XX"; the rest
// is kept.
QString url_encode(const QString &text);
// A size in bytes, given as decimal digits, as "977KB", "0,95MB" (locale decimal separator)
// or "1,20GB"; anything below 1 KB is "1KB". "" when the argument is not all digits.
QString format_byte_size(const QString &digits);
// 8 characters drawn from "0123456789abcdefghijklmnopqrstuvwxyz".
QString random_name();
// For names shown on a terminal or written to a log: every control character (C0, DEL, C1)
// written as an escape, "\t", "\n", "\r" or "\xHH". With keep_line_breaks, CR and LF stay (for
// messages of several lines whose names were escaped already).
QString escape_control_characters(const QString &text, bool keep_line_breaks = false);
// Abandons the operation under way: throws OperationAborted ("Division by zero").
[[noreturn]] void abort_with_error();

// Calls `each` with every line of the text as a view, without its LF or the CR before it; a
// line break at the end opens no further line.
template <typename Each>
void for_each_line(QStringView text, Each each)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        each(line);
    }
}

} // namespace corvelo
