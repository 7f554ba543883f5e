#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvelo {

struct ErrorDatabase;

// One record of the external database file, as read (message already normalised).
struct ExternalRecord {
    QString erro;
    QString msg;
    QString sugestao;
};

// A message as the reader hands it on: one ending in ":" stays as it is; any other loses
// every ":" and gains one at its end (an empty one becomes ":").
QString normalise_external_message(const QString &message);

// Line i starts a record: it holds the record-start marker and an "=".
bool is_external_record_start(const QString &line);

// The records of the file's lines, in file order. Reading ends at the first position (after
// the first) that holds no record start. A record whose next lines are missing, that runs
// into the next record's error line, or whose values hold control characters or are huge,
// is skipped.
QVector<ExternalRecord> parse_external_database(const QStringList &lines);

// The three lines of one record.
QStringList external_record_lines(const QString &erro, const QString &mensagem, const QString &sugestao);

// Offers every record of db.external_database_file to db.adicionar_na_db, in file order,
// without clearing the table. A missing file is an empty database. False with *error
// when the file exists but cannot be read.
bool load_external_database(ErrorDatabase &db, QString *error = nullptr);

// Appends one record (and its "->" line to session_added_entries), rewriting the file in
// the encoding it was read in (a new file in ANSI) through a temporary file, then loads
// the file again. Line breaks inside a value are written as blanks.
bool adicionar_db_externa(ErrorDatabase &db, const QString &palavra_erro, const QString &mensagem,
                          const QString &sugestao, QString *error = nullptr);

// The replay's reading of one session_added_entries line: split at the first "->" and at
// the next "->" after it.
ExternalRecord split_session_entry(const QString &line);

} // namespace corvelo
