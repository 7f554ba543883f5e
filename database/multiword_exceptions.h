#pragma once

// The multi-word exceptions of dictionary mode: word pairs and word triples that the
// dictionary check accepts as a whole. Ten files of each in the program folder, numbered by
// the length of the first word (1 to 10), one pair or triple a line.

#include <QString>
#include <QStringList>
#include <array>

namespace corvelo {

inline constexpr int multiword_table_size = 10;

struct MultiwordExceptions {
    // Indexed by the length of the first word, 1 to 10 (0 unused); parallel rows in file order.
    std::array<QStringList, multiword_table_size + 1> word_pair_first, word_pair_second;
    std::array<QStringList, multiword_table_size + 1> word_triple_first, word_triple_second,
        word_triple_third;

    // The pair and triple files of the folder (ending with "/"); a missing file is an empty
    // table. A pair line is the first word, a space and the rest; a triple line three words
    // between single spaces (anything after the third is ignored). A file that cannot be read
    // (not a regular file, too large, unreadable) is an empty table too, and the sentence
    // that names it is appended to *failures.
    void load_word_pair_lists(const QString &folder, QStringList *failures = nullptr);
    void load_word_triple_lists(const QString &folder, QStringList *failures = nullptr);
    void clear();

    // The word and the item after it (items[index + 1], not the last item) form a listed pair;
    // the item is lower-cased in A to Z only.
    bool is_listed_word_pair(const QString &word, int index, const QStringList &items) const;
    // The word and the two items after it (the second not the last item) form a listed triple.
    bool is_listed_word_triple(const QString &word, int index, const QStringList &items) const;
};

// The paths of pair or triple file n.
QString word_pair_file(const QString &folder, int n);
QString word_triple_file(const QString &folder, int n);

} // namespace corvelo
