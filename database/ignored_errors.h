#pragma once

#include <QString>
#include <QStringList>

namespace corvelo {

// The ignored errors of the subtitle examined last: lines "linha<sep>posicao<sep>palavra",
// kept per subtitle file name in the encrypted ignored-errors archive.
class IgnoredErrors {
public:
    // load_ignored_errors for the subtitle at this path: a loose file of the older form is
    // moved into the archive first.
    void load_ignored_errors(const QString &subtitle_file_path);
    bool is_ignored_error(const QString &linha, const QString &posicao, const QString &palavra) const;
    // Records an error in the archive (the list in memory stays as it is until the next load).
    // False, with the reason, when the archive could not be written.
    bool add_ignored_error(const QString &subtitle_file_path, const QString &linha, const QString &posicao,
                           const QString &palavra, QString *error = nullptr);
    void free_ignored_errors();

    const QStringList &lines() const { return ignored_errors_; }

private:
    QStringList ignored_errors_;
    QString text_; // the lines joined with CR LF, searched by is_ignored_error
};

QString ignored_error_line(const QString &linha, const QString &posicao, const QString &palavra);
QString ignored_errors_entry_name(const QString &subtitle_file_path);
QString ignored_errors_archive_path();
QString ignored_errors_legacy_file_path(const QString &subtitle_file_path);

// A damaged archive is moved aside (the user is told) so that a new one can be started;
// true when the archive is missing or opens.
bool set_aside_damaged_archive(const QString &archive);

// At start: removes what crashed or killed runs left: their private temporary folders, and
// in the program folder the temporary files of an interrupted write (the name, "." and six
// letters or digits) of the ignored-errors archive, the ignored words, the external database
// and the files named in more_own_files. The copies kept by writes in place that were cut
// short stay: gives a message for each, naming the file and its copy.
QStringList remove_stale_temporary_files(const QStringList &more_own_files = {});

// The ignored words: the file in the program folder, one word a line.
QString ignored_words_file_path();
// load_ignored_words_file: adds every line of the file to `words` (advanced mode only).
void load_ignored_words_file(QStringList &words, bool advanced_mode);
// Appends a word as one line; false with the reason when the file cannot be written.
bool append_ignored_word(const QString &word, QString *error = nullptr);

} // namespace corvelo
