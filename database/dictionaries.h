#pragma once

// The dictionaries of dictionary mode: word files by kind, first character and length,
// loaded into buckets before every dictionary-mode analysis (carrega_dic), with the words of
// some built-in lists that occur in the open subtitle joining the plain buckets.
//
// A bucket key is the kind's prefix (the name prefix in front for a name variant), the first
// character of its words, "-" and their length as two digits ("a-04", "ext_a-04",
// "nome_L-06"). A bucket is read from two folders together: the shipped dictionaries, one
// compact image per kind with a section per key (generated from the installed Hunspell
// dictionaries at build time by devtools/generators/gen_dictionaries.py and packed by
// devtools/build/compile_dictionaries.cpp; read-only once installed), and the user's own word
// files in the program folder (the key and the word-file extension, one word a line), which a
// rebuild or a reinstall never touches. Words compare ignoring case.

#include "database/dictionary_image.h"
#include "database/sorted_word_list.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace corvelo {

class BuiltinLists;
struct ErrorDatabase;
struct LoadedSubtitle;

enum class DictionaryKind { Plain, Extended, Brazilian };

inline constexpr int dictionary_max_word_length = 30;

// The prefix of a kind's files; a name variant has the name prefix in front.
QString dictionary_kind_prefix(DictionaryKind kind, bool name_variant);
// The characters that have buckets, the apostrophe first.
QString dictionary_alphabet();
// prefix + first + "-" + the length as two digits.
QString dictionary_bucket_key(const QString &prefix, QChar first, int length);
// The key under which the load files words of the kind that begin with the alphabet
// character c: the name variant for every character but the apostrophe and "a" to "z".
QString loaded_bucket_key(DictionaryKind kind, QChar c, int length);
// The kind of a bucket key (by its prefix).
DictionaryKind dictionary_key_kind(const QString &key);
// The key's file name (key + the word-file extension).
QString dictionary_file_name(const QString &key);

// Where the buckets are read from (folders end with "/").
struct DictionaryFolders {
    QString shipped; // the generated dictionaries beside the program, or installed with it
    QString user;    // the user's additions, in the writable program folder
    // shipped_data_folder("dicionarios") and program_folder() + the user sub-folder.
    static DictionaryFolders standard();
};

// dictionary_buckets and dictionary_bucket_index, filled by load_dictionary_buckets.
class DictionaryBuckets {
public:
    // The bucket number of a key (the index), or -1 when no bucket exists for it.
    int bucket_number(QStringView key) const;
    // The same for the key of a kind and variant, character and length, without forming it.
    int bucket_number(DictionaryKind kind, bool name_variant, QChar c, int length) const;
    // Bucket `number` holds the word (folded_word_key), ignoring case.
    bool bucket_holds(int number, QByteArrayView folded_key) const;
    int bucket_count() const { return int(buckets_.size()); }
    qint64 total() const { return total_; }
    // Bytes held by the buckets (for the memory figures).
    qint64 byte_size() const;
    void clear();

private:
    friend struct DictionaryLoader;
    struct Bucket {
        DictionarySection shipped;
        SortedWordList user;
        int database_length = 0; // >0: a plain bucket that the database words of that length join
    };
    std::vector<Bucket> buckets_;
    int kinds_ = 0;
    std::vector<DictionaryImage> images_; // what the shipped sections point into
    std::array<SortedWordList, dictionary_max_word_length + 1> database_words_;
    qint64 total_ = 0;
};

struct DictionaryLoadInput {
    DictionaryFolders folders;
    bool brazilian = false;       // "br" ticked: the Brazilian kind too
    bool advanced = true;         // the lists' advanced-mode entries join too
    QString subtitle_word_index;  // the subtitle's words in small letters, between spaces
};

// A dictionary file that the load left out, or a damaged part of one.
struct DictionaryFileFailure {
    QString path;
    QString reason; // a sentence naming the file
};

struct DictionaryLoadResult {
    // Every file that could not be read; the load went on without it.
    QList<DictionaryFileFailure> failures;
    bool complete() const { return failures.isEmpty(); }
    bool shipped_folder_found = true;
};

// Steps 2 to 6 of carrega_dic: every bucket, in the order kind, alphabet character, length,
// and the words of the built-in lists that occur in the subtitle.
// A file that cannot be read (not a regular file, too large, unreadable, damaged) is left out
// and listed in the result; every other file is read.
DictionaryLoadResult load_dictionary_buckets(DictionaryBuckets &buckets, const DictionaryLoadInput &input);

// The shipped image of the key's kind holds the word under that key (false also when the
// image cannot be read).
bool shipped_dictionary_holds(const QString &shipped_folder, const QString &key, const QString &word);

// The error box's text for the files left out ("" when none was).
QString dictionary_load_message(const DictionaryLoadResult &result);

// The image file of a kind's shipped dictionary (plain and name variant together).
QString dictionary_image_file_name(DictionaryKind kind);

// The words of the built-in lists that join the plain buckets of their length when they occur
// in the subtitle, as the build packs them beside the dictionaries: the error texts and the
// suggestions (piece by piece between commas) of the spelling-agreement and gerund lists and
// the built-in whitelist and the two accent whitelists for the plain image, of the Brazilian
// words for the Brazilian image; the entries of advanced mode in a section of their own. No
// sections for the extended kind.
QList<DictionaryImageSection> dictionary_database_sections(const BuiltinLists &lists, DictionaryKind kind);

// The count text shown after loading: the fixed text and the total grouped by three digits.
QString dictionary_count_text(qint64 total);

} // namespace corvelo
