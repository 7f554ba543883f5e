#pragma once

// Adding a word to a dictionary word file (the buttons of the "Dicionario" group). The word
// goes to the user's file of its bucket key, which the next dictionary-mode load reads with
// the shipped file of the same key; a word that no load would read is refused.

#include "database/dictionaries.h"

#include <QString>

namespace corvelo {

enum class DictionaryAddition {
    Added,
    AlreadyListed,       // in the shipped or the user's file of its key, in any case
    Empty,
    InvalidCharacters,   // blanks, line breaks or other characters that never stand in a word
    TooLong,             // more than 30 characters
    SmallInitialForName, // a name button with a word whose first letter is a small a to z
    NoBucket,            // the first letter is outside the dictionary alphabet
    WriteFailed,
};

struct DictionaryAddResult {
    DictionaryAddition outcome = DictionaryAddition::Empty;
    QString key;   // the bucket key
    QString path;  // the user's file written (or that would have been)
    QString error; // WriteFailed: why
};

// Appends the word to the user's file of its key (creating the folder and the file) unless
// either file of that key holds it already. The file is rewritten whole through a temporary
// file, so a failed write leaves it as it was.
DictionaryAddResult add_word_to_dictionary_file(const QString &word, DictionaryKind kind,
                                                bool name_variant, const DictionaryFolders &folders);

// What the status bar says of a result (the word as given).
QString dictionary_addition_message(const DictionaryAddResult &result, const QString &word);

} // namespace corvelo
