#pragma once

// The compact form of the shipped dictionaries: one image file per dictionary kind, made at
// build time (devtools/build/compile_dictionaries.cpp) from the generator's word files and read
// whole at each dictionary-mode load, then used in place.
//
// An image is a header, a directory of sections and the sections. A section holds the words
// of one bucket key: their small-letter form (folded_word_key) in UTF-8, in byte order, no
// two equal, in blocks of up to 32 words, each word after a block's first written as the
// number of leading bytes it shares with the word before it and the bytes that follow. The
// directory gives each section's key, place, word count and checksum, so that a damaged
// section is found when the image is opened and only that bucket is lost.
//
// Everything read from an image is checked against its bounds: a damaged or hostile file
// gives "not found", never a read outside the bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvelo {

// The words of one bucket key, for the image's writer (any order and case; repeats go).
struct DictionaryImageSection {
    QString key;
    QStringList words;
};

// The bytes of an image holding the sections (empty sections are left out).
QByteArray build_dictionary_image(const QList<DictionaryImageSection> &sections);

// A section's place in an image, as the image's directory gives it.
struct DictionaryImageEntry {
    QString key;
    quint32 offset = 0, size = 0, words = 0, checksum = 0;
};

// One section of an image: a view of bytes that its owner keeps.
class DictionarySection {
public:
    DictionarySection() = default;
    // The section of `entry` held by `data` (its first byte at the section's start): false,
    // and an empty section, when the bytes are damaged.
    static bool from_bytes(const char *data, const DictionaryImageEntry &entry, DictionarySection *section);

    // The word (folded_word_key) is in the section.
    bool contains(QByteArrayView folded_key) const;
    // Every word, in its small-letter form, in order; with `beyond_ascii_only`, only the words
    // that hold a character beyond ASCII.
    QStringList words(bool beyond_ascii_only = false) const;
    qsizetype size() const { return words_; }
    bool empty() const { return words_ == 0; }

private:
    const char *data_ = nullptr;
    qsizetype bytes_ = 0;
    qsizetype words_ = 0;
    qsizetype blocks_ = 0;

    QByteArrayView block_first_word(qsizetype block) const;
    // Calls `next` with each word of the block until it returns false; false when the block's
    // bytes end before its words.
    template <typename Next>
    bool walk_block(qsizetype block, Next next) const;
};

// An image read into memory.
class DictionaryImage {
public:
    // Takes the bytes and checks the header and the directory; false (and in *error what is
    // wrong, a few words) when they are not those of an image.
    bool open(QByteArray bytes, QString *error);

    qsizetype section_count() const { return entries_.size(); }
    qsizetype byte_size() const { return bytes_.size(); }
    QString key(qsizetype i) const { return entries_[i].key; }
    // Section i, its structure and checksum checked; false when it is damaged.
    bool section(qsizetype i, DictionarySection *section) const;

private:
    QByteArray bytes_;
    QList<DictionaryImageEntry> entries_;
};

// An image file read a section at a time: its directory when first asked, then each section
// when first asked for, by bounded reads of a regular file. For the lookups of a few words.
class DictionaryImageFile {
public:
    explicit DictionaryImageFile(const QString &path) : path_(path) {}
    // The words of the key's section in their small-letter form; none when the file, its
    // directory or that section is missing or damaged.
    QStringList words(const QString &key);
    // The key's section read into *bytes, which *section views (it stays valid while the
    // bytes are kept unchanged, moved or shared); false, and an empty section, as for words().
    bool section(const QString &key, QByteArray *bytes, DictionarySection *section);

private:
    QString path_;
    bool directory_read_ = false;
    QList<DictionaryImageEntry> entries_;
};

} // namespace corvelo
