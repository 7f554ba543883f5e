/*
 * Adds one word to the user's word file for its bucket and words the outcome for the user.
 * add_word_to_dictionary_file forms the key from the kind, the name-button choice, the
 * accent-stripped first character and the length. It rejects any word a load would never read
 * under that key and checks both the user file and the shipped image for the word. It then
 * rewrites the whole file with the word appended. dictionary_addition_message turns the returned
 * outcome, key, path and error into the text shown.
 */
#include "database/dictionary_additions.h"
#include "foundation/fixed_text.h"

#include "database/dictionary_texts.h"
#include "database/word_file.h"
#include "foundation/text_routines.h"

#include <QDir>
#include <algorithm>

namespace corvelo {

namespace {

// Whitespace, control characters and "|" are rejected anywhere in an added word.
bool never_in_a_word(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c == u'|';
}

// Lines are trimmed before a case-insensitive comparison, so " Lisboa " in the file matches
// "lisboa".
bool holds_ignoring_case(const QStringList &lines, const QString &word)
{
    for (const QString &l : lines)
        if (l.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The bucket key of a word added to the kind (name_variant: one of the name buttons): the
// prefix, the first character without its accent (case kept), "-", the length as two digits.
static QString added_word_key(const QString &word, DictionaryKind kind, bool name_variant)
{
    if (word.isEmpty())
        return QString();
    return dictionary_bucket_key(dictionary_kind_prefix(kind, name_variant),
                                 strip_accents(word.left(1)).at(0), int(word.size()));
}

DictionaryAddResult add_word_to_dictionary_file(const QString &word, DictionaryKind kind,
                                                bool name_variant, const DictionaryFolders &folders)
{
    DictionaryAddResult r;
    if (word.isEmpty())
        return r;
    // The key and path are set before any check, so the message for any later outcome can name
    // them.
    r.key = added_word_key(word, kind, name_variant);
    r.path = folders.user + dictionary_file_name(r.key);
    if (std::any_of(word.begin(), word.end(), never_in_a_word)) {
        r.outcome = DictionaryAddition::InvalidCharacters;
        return r;
    }
    if (word.size() > dictionary_max_word_length) {
        r.outcome = DictionaryAddition::TooLong;
        return r;
    }
    // Only the keys that a load forms are ever read.
    const QChar c = strip_accents(word.left(1)).at(0);
    if (!dictionary_alphabet().contains(c)) {
        r.outcome = DictionaryAddition::NoBucket;
        return r;
    }
    // The key must equal the one a load forms for that character. With a name button, "lisboa"
    // gives a name key while the load files "l" under the plain key, hence SmallInitialForName.
    // With a plain button, "Lisboa" gives a plain key while the load files "L" under the name
    // variant, hence NoBucket.
    if (r.key != loaded_bucket_key(kind, c, int(word.size()))) {
        r.outcome = name_variant ? DictionaryAddition::SmallInitialForName : DictionaryAddition::NoBucket;
        return r;
    }

    QStringList lines;
    WordFileEncoding encoding = WordFileEncoding::Utf8Bom;
    bool found = false;
    // A read failure is reported as WriteFailed, together with the reader's error.
    if (!read_word_file(r.path, &lines, &encoding, &found, &r.error)) {
        r.outcome = DictionaryAddition::WriteFailed;
        return r;
    }
    // A file that does not exist yet is written as UTF-8 with a byte-order mark.
    if (!found)
        encoding = WordFileEncoding::Utf8Bom;
    // Case is ignored in both the user file and the shipped image, so "Lisboa" is refused when
    // "lisboa" is already listed.
    if (holds_ignoring_case(lines, word)
        || shipped_dictionary_holds(folders.shipped, r.key, word)) {
        r.outcome = DictionaryAddition::AlreadyListed;
        return r;
    }
    // A word that the file's encoding cannot hold is written in UTF-8 instead.
    if (encoding == WordFileEncoding::Ansi
        && decode_word_file(encode_word_file(word, encoding)) != word)
        encoding = WordFileEncoding::Utf8Bom;
    // The whole file, the old lines and the new word, is rewritten in the chosen encoding.
    lines << word;
    // The user folder may not exist yet, so it is created before the write.
    if (!QDir().mkpath(folders.user)) {
        r.outcome = DictionaryAddition::WriteFailed;
        r.error = to_qstring(texts::dictionary_folder_not_created).arg(folders.user);
        return r;
    }
    if (!write_word_file(r.path, lines, encoding, &r.error)) {
        r.outcome = DictionaryAddition::WriteFailed;
        return r;
    }
    r.outcome = DictionaryAddition::Added;
    return r;
}

QString dictionary_addition_message(const DictionaryAddResult &r, const QString &word)
{
    const char *pattern = nullptr;
    switch (r.outcome) {
    case DictionaryAddition::Added: pattern = texts::dictionary_word_added; break;
    case DictionaryAddition::AlreadyListed: pattern = texts::dictionary_word_already_listed; break;
    // An empty word gives no message.
    case DictionaryAddition::Empty: return QString();
    case DictionaryAddition::InvalidCharacters: pattern = texts::dictionary_word_invalid; break;
    case DictionaryAddition::TooLong: pattern = texts::dictionary_word_too_long; break;
    case DictionaryAddition::SmallInitialForName: pattern = texts::dictionary_word_small_initial; break;
    case DictionaryAddition::NoBucket: pattern = texts::dictionary_word_no_bucket; break;
    case DictionaryAddition::WriteFailed:
        return to_qstring(texts::dictionary_word_not_written).arg(word, r.path, r.error);
    }
    const QString text = to_qstring(pattern);
    // Patterns containing "%2" get the key as well as the word; all others get only the word.
    return text.contains(QLatin1String("%2")) ? text.arg(word, r.key) : text.arg(word);
}

} // namespace corvelo
