#pragma once

#include "foundation/aho_corasick.h"

#include <QByteArray>
#include <QByteArrayView>

#include <QString>
#include <QStringList>
#include <QVector>
#include <string_view>
#include <vector>

namespace corvelo {

struct LoadedSubtitle;

// The built-in lists, in the order of the category table, then the OCR pairs.
enum class ListId {
    seed_syntax_conversion,
    seed_sentence_construction,
    seed_brazilian_words,
    seed_gerunds,
    seed_maybe_brazilian,
    seed_ocr_errors,
    seed_ocr_errors_b,
    seed_ocr_small,
    seed_confusions,
    seed_common_errors_large,
    seed_common_errors_b,
    seed_common_errors,
    seed_common_errors_single,
    seed_slang,
    seed_third_person_usage,
    seed_other_language,
    seed_missing_accents_c,
    seed_missing_accents,
    seed_missing_accents_a,
    seed_missing_accents_b,
    seed_auto_translation,
    seed_advanced_extras,
    seed_spelling_agreement,
    seed_spelling_agreement_extra,
    seed_spelling_agreement_small,
    seed_ocr_pairs,
};
inline constexpr int list_count = int(ListId::seed_ocr_pairs) + 1;

// The file name (without ".tsv") of a list.
const char *list_name(ListId id);

// The built-in word lists (data/words/<name>.txt) that stand in for the rebuild's word files
// when those are missing; they are compiled with the lists, their offers made with the
// category of their word file.
enum class WordListId {
    auto_translation_words_a,
    auto_translation_words_b,
    advanced_words,
};
inline constexpr int word_list_count = int(WordListId::advanced_words) + 1;
const char *word_list_name(WordListId id);

// One line of a list: an offer to the error database (for seed_ocr_pairs: an error word and
// its correction in `erro` and `sugestao`).
struct ListOffer {
    QString erro;           // empty for a "(vazio)" line
    QString msg;            // the category text
    QString sugestao;
    bool advanced_only = false;
    int pattern = -1;       // id of the lower-cased error in the lists' automaton; -1 if empty
};

// The offers of one list, read in place from the lists' compiled form: an offer's texts are
// made when it is asked for, and the rebuild tests an offer without making them.
class ListOffers {
public:
    class const_iterator {
    public:
        const_iterator(const ListOffers *o, qsizetype i) : offers_(o), i_(i) {}
        ListOffer operator*() const { return offers_->at(i_); }
        const_iterator &operator++() { ++i_; return *this; }
        bool operator==(const const_iterator &o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator &o) const { return i_ != o.i_; }
    private:
        const ListOffers *offers_;
        qsizetype i_;
    };

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    ListOffer at(qsizetype i) const;
    ListOffer operator[](qsizetype i) const { return at(i); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

    // Read in the rebuild's loop over every offer: inline, from an array of their own, four
    // bytes an offer, so that the loop reads as little of the image as it can.
    bool advanced_only(qsizetype i) const { return keys_[i] & advanced_key; }
    int pattern(qsizetype i) const { return int(keys_[i] & ~advanced_key) - 1; } // -1 for an empty error text

    // One offer in the image (the loader's own layout): texts as references into the pool.
    struct Record {
        quint32 erro;
        quint32 sugestao;
        quint32 category;
    };
    // Its key: the pattern id + 1 (0 for an empty error text), with this bit for an offer of
    // advanced mode only.
    static constexpr quint32 advanced_key = 0x80000000u;

private:
    friend class BuiltinLists;
    QString text(quint32 ref) const;

    const Record *records_ = nullptr;
    const quint32 *keys_ = nullptr;
    qsizetype count_ = 0;
    const char16_t *pool_ = nullptr;
    const quint32 *categories_ = nullptr;
    bool static_texts_ = false; // texts point into the image instead of being copied
    QByteArray keeper_;         // holds the image when it is not static
};

struct BuiltinList {
    ListId id{};
    bool found = false;     // the file existed
    QString category_key;   // the first category of the file
    QString category_text;  // its text
    ListOffers offers;
    QStringList problems;   // malformed lines: "name.tsv:line: what"
};

// A built-in word list, ":/data/words/<name>.txt": one word or phrase a line, "#" comments
// and blank lines left out. Empty when there is no such list.
QStringList builtin_word_file(const QString &name);
// The lines of a word list's text, without comments and blank lines.
QStringList parse_word_list(const QString &text);

// Every built-in list. The lists' text files (data/lists/<name>.tsv) are parsed once, into
// one block of bytes, the image: every offer, its texts, and the search automaton of the
// lower-cased error texts. The build writes the image of data/lists and compiles it into the
// program, so the program itself reads the lists in place without parsing anything; the
// rebuild only tests and appends.
class BuiltinLists {
public:
    // The compiled-in lists.
    static const BuiltinLists &instance();
    // Only seed_brazilian_words of the compiled-in lists, the others empty, with a search
    // automaton of its own: what a quiet run needs.
    static const BuiltinLists &brazilian_words_only();
    // Lists read from a folder of <name>.tsv files (a missing file is an empty list), and the
    // word lists and the known words (known_words.txt) from a folder of <name>.txt files when
    // one is named. With `only`, that list alone is read, and the known words.
    static BuiltinLists load_from_folder(const QString &folder, const ListId *only = nullptr,
                                         const QString &words_folder = QString());
    // Lists over an image that image() wrote with the same build of the program. The first
    // keeps a reference to the bytes and copies the texts it gives out; the second reads
    // bytes that live as long as the program and gives out texts that point into them. A
    // malformed image gives empty lists and one problem.
    static BuiltinLists from_image(const QByteArray &image);
    // With `search_copy`, the automata are searched in a copy of search_bytes() (8-byte
    // aligned, living as long as the program) instead of in the image.
    static BuiltinLists from_static_image(const char *data, qsizetype size, const char *search_copy = nullptr);
    // The image of these lists (valid while they live).
    QByteArrayView image() const { return image_; }
    // The part of the image that the presence test searches: the automata.
    QByteArrayView search_bytes() const { return image_.sliced(search_at_); }

    const BuiltinList &list(ListId id) const { return lists_[int(id)]; }
    const BuiltinList &word_list(WordListId id) const { return word_lists_[int(id)]; }
    // Every problem of every list.
    QStringList problems() const;
    // The word, in small letters (QString::toLower), is one of the known words: the base words
    // of the OCR lists. Both compiled-in images hold them.
    bool is_known_word(const QString &word) const;
    // The category text of a key of database_texts.h (empty when the key is unknown).
    static QString category_text(const QString &key);

    // The number of distinct lower-cased error texts (ListOffer::pattern indexes them).
    int pattern_count() const { return words_.pattern_count() + phrases_.pattern_count(); }
    // For every pattern: does the subtitle hold it (" " + e + " " in the word index, or e
    // anywhere in the lower-case text)? One pass over each text.
    std::vector<char> presence(const LoadedSubtitle &subtitle) const;

    // Parses one list's text (exposed for the tests).
    static BuiltinList parse(ListId id, const QString &text);

private:
    static BuiltinLists attach(const char *data, qsizetype size, const QByteArray &keeper,
                               const char *search_copy = nullptr);

    std::u16string_view known_word(qsizetype i) const;

    QByteArrayView image_;
    qsizetype search_at_ = 0;
    QByteArray keeper_;
    const quint32 *known_ = nullptr; // text references, in order
    qsizetype known_count_ = 0;
    const char16_t *pool_ = nullptr;
    QVector<BuiltinList> lists_;
    QVector<BuiltinList> word_lists_;
    // The lower-cased error texts without a blank (pattern ids from 0), and those with one
    // (ids from the first ones' count on).
    AhoCorasick words_;
    AhoCorasick phrases_;
};

// Presence of lower-cased error texts in a subtitle, as the database's test defines it, with
// automaton passes over the subtitle texts: `words` holds the texts without a blank, `phrases`
// those with one; the result holds the first ones' marks, then the second ones'. Only the
// phrases need the pass over the word index when that index is the lower-case text with some
// units blanked.
std::vector<char> subtitle_presence(const AhoCorasick &words, const AhoCorasick &phrases,
                                    const LoadedSubtitle &subtitle);
// The same for a list of lower-cased error texts, in their order.
std::vector<char> subtitle_presence(const QStringList &patterns, const LoadedSubtitle &subtitle);

// The word index is the lower-case text with some units blanked: same length, and every unit
// either the text's own or a blank.
bool index_follows_text(const QString &index, const QString &lower);

// The same test for one lower-cased error text, with plain searches.
bool subtitle_holds(const QString &lowercased_error, const LoadedSubtitle &subtitle);

} // namespace corvelo
