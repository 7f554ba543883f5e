#pragma once

// The words that dictionary mode judges in one blank-separated token of the search text. A
// token is cut at the marks that are never part of a word (markup, key and formula marks:
// "%DOCNAME", "Ctrl+G", "charset=utf-8"), and a number joined to the start or end of a word
// ("etiqueta9", "3D", "covid-19") is told apart from the word's letters. Text work only: what
// the words are and where they stand; the dictionary check decides which of them it accepts.

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvelo {

// A character that is never part of a word: the ASCII marks but "-" and "'" ("+", "=", "%",
// "#", "@", "*", "<", "_", ...), and the symbols, brackets, quotes, dashes and spaces of no
// width beyond ASCII ("→", "≤", "™", "—") but the apostrophe "’", the hyphens U+2010 and
// U+2011 and "´".
bool is_word_mark(QChar c);

// Whether the text holds a word mark.
bool has_word_mark(QStringView text);

// The word of a token: the token without the leading "-", "º", "/", "'" and "’" and the
// trailing "'" and "’". `position` moves right by the characters taken off the front.
QString word_of_token(const QString &token, int &position);

// One word of a token cut at its marks, at its position in the search text.
struct MarkedWord {
    QString text;
    int position = 0;
};

// The words between the marks of `word` (which stands at `position`), left to right: each
// taken off its marks as word_of_token takes a token, and off a hyphen that touches a mark
// ("->", "<-"). Words that come to nothing are left out.
QVector<MarkedWord> words_between_marks(const QString &word, int position);

// The stretches of the stored text (0-based, the end left out) that are web or e-mail
// addresses or file paths ("https://...", "www.exemplo.pt", "nome@exemplo.pt", "C:\...",
// "/usr/share/doc"): they hold no words to judge.
struct TextSpan {
    int begin = 0, end = 0;
};
QVector<TextSpan> address_spans(const QString &raw_text);
// Whether the character at the 1-based `position` lies in one of the spans, asked in the order of
// the text: `next` (0 at the first question) skips the spans that end before it.
bool in_spans(const QVector<TextSpan> &spans, qsizetype &next, int position);

// 0 to 9, "¹", "²", "³" ("m²") and the fractions ("½").
bool is_word_digit(QChar c);
bool has_word_digit(QStringView text);

// A word that holds a digit, with the numbers joined to it taken off: the digits before and
// after its letters, and the parts of digits that hyphens join to it ("covid-19", "64-bit").
struct NumberedWord {
    // Digits between letters ("c0m", "l1vro"), or a letter that reads as a digit standing with
    // digits ("l0", "1O", "I0"), or a number before "a" ("1a" for "1.ª"): the word is judged whole.
    bool whole = false;
    // The letters left to judge, with their offsets in the word; a letter standing alone with a
    // number ("A4", "F1", "3D", "x86") is left out.
    QVector<MarkedWord> letters;
    // The word with the "0" and "1" at the edges of its letters read as "o", "l" and "i" ("ma1",
    // "sol0", "1sso"), when those are its only digits there.
    QStringList read_as_letters;
};
NumberedWord letters_beside_numbers(const QString &word);

} // namespace corvelo
