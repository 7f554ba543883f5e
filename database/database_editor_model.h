#pragma once

#include "database/error_database.h"
#include "database/word_file.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvelo {

// The entries sorted by their error text (code-unit order), entries of one error text merged
// into one (their suggestions joined by ", " in file order; an empty part adds nothing), and
// entries whose error text is empty or only spaces dropped.
QVector<TlstLegendas> merge_editor_entries(QVector<TlstLegendas> entries);

// The suggestions of a stored text: split at every ","; the blank of ", " after a comma is
// skipped.
QStringList split_editor_suggestions(const QString &joined);

// The three parallel lists of the database editor, one row per distinct error.
class DatabaseEditorModel {
public:
    QStringList errors;      // lstErros
    QStringList suggestions; // editor_suggestions
    QStringList messages;    // editor_messages

    // Empties the database, loads the external file into it with load_all_entries set, and
    // fills the rows from the merged entries. False (and no rows) when the file exists but
    // cannot be read; saving is then refused, so the file is never replaced by an empty one.
    bool load(ErrorDatabase &db);
    bool loaded() const { return loaded_; }
    const QString &load_error() const { return load_error_; }
    // Why saving is refused although the file was read: records the reader cannot reach.
    const QString &unread_message() const { return unread_message_; }

    int row_count() const { return int(errors.size()); }
    // The first row whose error equals the word exactly; -1 when none.
    int find(const QString &word) const;
    void remove_row(int row);
    void set_suggestions(int row, const QStringList &items);

    // The file's lines: for each row the error, message and suggestion lines.
    QStringList file_lines() const;
    // Replaces the file whole (temporary file, then rename) in the encoding it was read in;
    // a file read in ANSI whose rows hold characters ANSI lacks is written as UTF-8 with its
    // mark, so nothing is lost. Refused while the file read holds records the reader could
    // not reach (they are not among the rows). False with *error on a failure; the old file
    // stays whole.
    bool save(const QString &path, QString *error) const;

    // The export: the rows written to chosen + the export extension.
    bool export_rows(const QString &chosen, QString *error) const;
    // Then: a file chosen + the replacement extension, when one exists, takes the export's
    // place (the export stays when there is none), and the information file (chosen + its
    // extension) gets three lines: a fixed line, the name entered and the export's CRC-32.
    bool finish_export(const QString &chosen, const QString &entered_name, QString *error) const;

private:
    bool loaded_ = false;
    QString load_error_;
    QString unread_message_; // why saving would drop records, "" when it would not
    WordFileEncoding encoding_ = WordFileEncoding::Ansi;
};

// The add-word frame's checks, in their order.
enum class AddWordCheck { Ok, NoMessage, EmptyWord, Duplicate, BadWord };

// The word can be stored: no blank at either end and nothing that the scan blanks or
// replaces (punctuation, quotes, brackets, markup); inner spaces are allowed.
bool palavra_boa(const QString &palavra);
// The checks of "&Adicionar" for an already lower-cased word and suggestion.
AddWordCheck check_add_word(const ErrorDatabase &db, bool message_chosen, const QString &word,
                            const QString &suggestion);
// The message shown for a refusal (empty for Ok).
QString add_word_check_message(AddWordCheck check);
// The small-letter form the frame stores (accented capitals included).
QString add_word_lowercase(const QString &text);

} // namespace corvelo
