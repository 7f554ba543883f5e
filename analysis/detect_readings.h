#pragma once

// What a word with digits or capitals in the wrong place reads as, and whether that reading is
// a word: the OCR and numbers detectors offer a reading only when the dictionaries accept it.
// Accepted are the known words of the OCR lists (data/words/known_words.txt) and, when they
// are there, the European word files of dictionary mode (plain, extended and names; never the
// Brazilian ones), beside the program or else in the build's own folder. Safe from any thread: the word files are read once, on first use.

#include <QString>

namespace corvelo {

// The word, ignoring case, is one the dictionaries accept ("placas", "guarda-chuva", "Pedro").
bool is_accepted_word(const QString &word);

// The digits of a word read as the letters OCR takes them for (0 o, 1 l or i, 3 e, 5 s), in
// the word's letter case, when that gives an accepted word: "p1acas" gives "placas", "ISS0"
// "ISSO"; a reading that lacks only its accents gets them ("TR3S" gives "TRÊS"). Empty when
// no reading is a word, another digit stands in it, or the word has no more letters than
// digits read as letters ("0r0", "h3": a guess, not a reading).
QString digit_word_reading(const QString &word);

// A number whose digits OCR read as letters (o and O for 0, l and I for 1): "l00" gives
// "100", "3O" "30". Empty when a letter of another kind stands in it.
QString digit_number_reading(const QString &word);

// The capitals after the first character read as OCR has them (I as l or i, 0 as o, 1 as l,
// 5 as s, any other capital small), when that gives an accepted word: "FaIar" gives "Falar",
// "polivaIente" "polivalente". Empty when no reading is a word.
QString capital_word_reading(const QString &word);

} // namespace corvelo
