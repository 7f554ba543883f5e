#pragma once

// One dictionary word file in memory, for look-ups that ignore case: its lines kept as UTF-8
// in one buffer, in the order of their small-letter form, no two equal ignoring case. A file
// written in that order (as the generator writes them) is taken as it is, in one pass that
// checks the order; any other file is sorted and cleared of repeats once when it is read.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvelo {

// The word in small letters, character by character (the simple mapping), as UTF-8: the key
// that SortedWordList::contains takes.
QByteArray folded_word_key(const QString &word);
// The order of two UTF-8 words ignoring case (negative, 0, positive).
int compare_ignoring_case(QByteArrayView a, QByteArrayView b);

class SortedWordList {
public:
    // The lines of a word file's bytes: UTF-8 or UTF-16 by byte-order mark, else
    // Windows-1252; CR LF, CR or LF line ends; empty lines are no words.
    static SortedWordList from_file_bytes(const QByteArray &bytes);
    static SortedWordList from_words(const QStringList &words);

    // The word (given as folded_word_key) is in the list.
    bool contains(QByteArrayView folded_key) const;
    bool contains_word(const QString &word) const { return contains(folded_word_key(word)); }
    qsizetype size() const { return qsizetype(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    QString at(qsizetype i) const;
    // The bytes it holds (for the memory figures).
    qsizetype byte_size() const { return data_.size() + qsizetype(lines_.size() * sizeof(Line)); }

private:
    struct Line {
        quint32 start;
        quint32 length;
    };
    QByteArrayView line(const Line &l) const { return QByteArrayView(data_.constData() + l.start, l.length); }
    void index_lines(qsizetype from);

    QByteArray data_; // UTF-8
    std::vector<Line> lines_;
};

} // namespace corvelo
