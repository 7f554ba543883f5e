/*
 * Reads the word-pair and word-triple exception files numbered 1 to 10 into parallel row tables,
 * indexed by the length of each row's first word. Look-ups then check whether a word and the items
 * after it match a row. Loading splits each line at spaces, and look-ups compare lower-cased forms
 * row by row, so the load functions must run before any check can return true.
 */
#include "database/multiword_exceptions.h"
#include "foundation/fixed_text.h"

#include "database/dictionary_texts.h"
#include "database/ignored_texts.h"
#include "database/word_file.h"
#include "foundation/text_routines.h"

namespace corvelo {

namespace {

// The multi-word files are small: a few thousand lines at most.
constexpr qint64 max_multiword_file_bytes = 16 * 1024 * 1024;

// The error sentence is appended only when failures is non-null. Either way the caller gets the
// lines list as read_word_file left it.
QStringList file_lines(const QString &path, QStringList *failures)
{
    QStringList lines;
    QString error;
    if (!read_word_file(path, &lines, nullptr, nullptr, &error, max_multiword_file_bytes) && failures)
        failures->append(error);
    return lines;
}

// Example: folder "/p/" and n 3 give "/p/" + prefix + "3" + the word-file extension.
QString numbered_file(const QString &folder, const char *prefix, int n)
{
    return folder + QString::fromUtf8(prefix) + QString::number(n)
           + to_qstring(texts::word_file_extension);
}

} // namespace

QString word_pair_file(const QString &folder, int n)
{
    return numbered_file(folder, texts::word_pair_file_prefix, n);
}

QString word_triple_file(const QString &folder, int n)
{
    return numbered_file(folder, texts::word_triple_file_prefix, n);
}

void MultiwordExceptions::clear()
{
    for (auto *t : {&word_pair_first, &word_pair_second, &word_triple_first, &word_triple_second,
                    &word_triple_third})
        *t = {};
}

void MultiwordExceptions::load_word_pair_lists(const QString &folder, QStringList *failures)
{
    word_pair_first = {};
    word_pair_second = {};
    // n is both the file number and the table row, so file n fills index n and index 0 stays
    // empty.
    for (int n = 1; n <= multiword_table_size; ++n)
        for (const QString &line : file_lines(word_pair_file(folder, n), failures)) {
            const qsizetype space = line.indexOf(u' ');
            // A line without a space is skipped. Everything after the first space, later spaces
            // included, becomes the second part, which keeps the first and second rows parallel.
            if (space < 0)
                continue;
            word_pair_first[n] << line.left(space);
            word_pair_second[n] << line.mid(space + 1);
        }
}

void MultiwordExceptions::load_word_triple_lists(const QString &folder, QStringList *failures)
{
    word_triple_first = {};
    word_triple_second = {};
    word_triple_third = {};
    for (int n = 1; n <= multiword_table_size; ++n)
        for (const QString &line : file_lines(word_triple_file(folder, n), failures)) {
            const qsizetype s1 = line.indexOf(u' ');
            // The second space is searched for only when a first one exists, so any line with
            // fewer than two spaces is skipped.
            const qsizetype s2 = s1 < 0 ? -1 : line.indexOf(u' ', s1 + 1);
            if (s2 < 0)
                continue;
            const qsizetype s3 = line.indexOf(u' ', s2 + 1);
            word_triple_first[n] << line.left(s1);
            word_triple_second[n] << line.mid(s1 + 1, s2 - s1 - 1);
            // Example: "a b c d" gives s1 1, s2 3, s3 5, and so "a", "b", "c". For "a b c", s3 is
            // -1 and the third word runs to the end.
            word_triple_third[n] << (s3 < 0 ? line.mid(s2 + 1) : line.mid(s2 + 1, s3 - s2 - 1));
        }
}

bool MultiwordExceptions::is_listed_word_pair(const QString &word, int index, const QStringList &items) const
{
    const qsizetype length = word.size();
    // The table is picked by the word's length, so a word of more than ten characters, or one
    // whose table is empty, returns false without a scan.
    if (length < 1 || length > multiword_table_size || word_pair_first[length].isEmpty())
        return false;
    // The following item must exist and not be the last (the blank at the end of the line).
    if (index + 1 >= items.size() - 1)
        return false;
    const QString w = lowercase_with_accents(word);
    const QString next = lowercase_a_to_z(items.at(index + 1));
    const QStringList &first = word_pair_first[length];
    // The scan is linear and folds each row again on every call. The shared index r ties a first
    // word to its second.
    for (qsizetype r = 0; r < first.size(); ++r)
        if (lowercase_with_accents(first.at(r)) == w
            && next == lowercase_with_accents(word_pair_second[length].at(r)))
            return true;
    return false;
}

bool MultiwordExceptions::is_listed_word_triple(const QString &word, int index, const QStringList &items) const
{
    const qsizetype length = word.size();
    if (length < 1 || length > multiword_table_size || word_triple_first[length].isEmpty())
        return false;
    // Example: with five items (the last a blank) and index 2, 4 >= 4 returns false, since the
    // third word would be the blank.
    if (index + 2 >= items.size() - 1)
        return false;
    const QString w = lowercase_with_accents(word);
    const QString second = lowercase_with_accents(items.at(index + 1));
    const QString third = lowercase_with_accents(items.at(index + 2));
    const QStringList &first = word_triple_first[length];
    for (qsizetype r = 0; r < first.size(); ++r)
        if (lowercase_with_accents(first.at(r)) == w
            && second == lowercase_with_accents(word_triple_second[length].at(r))
            && third == lowercase_with_accents(word_triple_third[length].at(r)))
            return true;
    return false;
}

} // namespace corvelo
