/*
 * Reads text files and counts or picks their lines, merges the subtitle texts of one file into a
 * list built up over several files, and gathers the words of subtitle texts that contain accented
 * letters. read_text is the shared gate: only a regular, readable file is loaded, so the line
 * routines report failure instead of working on empty text. merge_subtitle_texts is meant to be
 * called once per file with the same merged list, and each call adds the texts that differ from
 * those already held at the same index.
 */
#include "ui/developer_tools.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

#include <QFileInfo>
#include <QSet>

namespace corvelo::developer_tools {

namespace {

// The file's text, or false when it is not a readable file.
bool read_text(const QString &file, QString *text)
{
    // isFile rejects directories and paths that do not exist.
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return false;
    *text = load_text_file(file);
    return true;
}

} // namespace

int count_file_lines(const QString &file)
{
    QString text;
    if (!read_text(file, &text))
        return -1;
    // Blank lines at the start or end are not counted, and text that trims to nothing gives 0
    // without being split.
    text = text.trimmed();
    return text.isEmpty() ? 0 : int(split_text_lines(text).size());
}

bool read_file_line(const QString &file, int n, QString *line)
{
    QString text;
    // A negative n never loads the file. Lines are split from the untrimmed text, so line n counts
    // leading blank lines, unlike count_file_lines.
    if (n >= 0 && read_text(file, &text)) {
        const QStringList lines = split_text_lines(text);
        if (n < lines.size()) {
            *line = lines.at(n).trimmed();
            return true;
        }
    }
    wait_ms(1);
    return false;
}

void translation_tool_stub(const QString &text)
{
    Q_UNUSED(text);
}

void translation_tool_cleanup_noop()
{
    QStringList list;
    QString text = list.join(crlf());
    for (const auto &r : cleanup_replacements)
        text.replace(to_qstring(r[0]), to_qstring(r[1]));
}

bool merge_subtitle_texts(QStringList &merged, const QStringList &texts, const QString &separator)
{
    // On the first call the merged list simply takes this file's texts.
    if (merged.isEmpty()) {
        merged = texts;
        return true;
    }
    if (merged.size() != texts.size())
        return false;
    for (qsizetype j = 0; j < merged.size(); ++j) {
        const QString t = merged.at(j);
        const QString &s = texts.at(j);
        // With no separator yet, a different text is joined on: for example "a" and "b" with
        // separator " ## " give "a ## b". An equal text leaves the entry as it is.
        if (!t.contains(separator)) {
            if (t != s)
                merged[j] = t + separator + s;
            continue;
        }
        QStringList pieces;
        split_string(pieces, t, separator);
        pieces.removeAll(QString()); // the piece after the last separator
        // The text is added only when find_containing_in_list gives a negative index for it among
        // the existing pieces, so a text already merged is not added again.
        if (find_containing_in_list(s, pieces, 0) < 0) {
            pieces << s;
            merged[j] = join_strings(pieces, separator);
        }
    }
    return true;
}

QStringList collect_accented_words(const QStringList &subtitle_texts, TextEncoding encoding,
                                   const QStringList &known)
{
    // The twelve fixed letters, followed by those of further_letters.
    QStringList letters = {QStringLiteral("á"), QStringLiteral("à"), QStringLiteral("â"),
                           QStringLiteral("ã"), QStringLiteral("ç"), QStringLiteral("é"),
                           QStringLiteral("ê"), QStringLiteral("í"), QStringLiteral("ó"),
                           QStringLiteral("ô"), QStringLiteral("õ"), QStringLiteral("ú")};
    for (const char *l : further_letters)
        letters << to_qstring(l);
    QSet<QString> found;
    for (const QString &letter : letters) {
        const QString small = letter.toLower();
        for (const QString &text : subtitle_texts) {
            // Padding with a space at each end lets the space searches below find the bounds of a
            // word at the start or end of the text. For example, " avô " with letter "ô" at index
            // 3 gives start 1 and end 4, and mid returns "avô".
            const QString t = QLatin1Char(' ')
                              + blank_punctuation_for_scan(text.toLower(), false, encoding)
                              + QLatin1Char(' ');
            // Only the first occurrence of each letter in each text is taken.
            const qsizetype k = t.indexOf(small);
            if (k < 0)
                continue;
            const qsizetype start = t.lastIndexOf(QLatin1Char(' '), k) + 1;
            const qsizetype end = t.indexOf(QLatin1Char(' '), k);
            found.insert(t.mid(start, end - start));
        }
    }
    const QSet<QString> known_set(known.begin(), known.end());
    QStringList words;
    // The set has already removed repeats. Words of a single character and the words of `known`
    // are dropped here, before sorting.
    for (const QString &w : found)
        if (w.size() > 1 && !known_set.contains(w))
            words << w;
    words.sort();
    return words;
}

} // namespace corvelo::developer_tools
