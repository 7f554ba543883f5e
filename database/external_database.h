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

// What the reader made of the file's lines.
struct ExternalParse {
    QVector<ExternalRecord> records; // in file order
    // Record starts that gave no record: after a line that stopped the reading, short of a
    // line, or with damaged values. first_unread_line is the 1-based line of the first one
    // (0 when every record start was read).
    qsizetype unread_records = 0;
    qsizetype first_unread_line = 0;
};

// The records of the file's lines. Blank lines are passed over wherever they stand. A first
// line that starts no record is passed over with the two lines after it; after that, reading
// ends at the first line that holds no record start. A record whose next lines are missing,
// that runs into the next record's error line, or whose values hold control characters or
// are huge, is skipped.
ExternalParse parse_external_database_lines(const QStringList &lines);
QVector<ExternalRecord> parse_external_database(const QStringList &lines);

// Offers the records to db.adicionar_na_db, in order, without clearing the table.
void offer_external_records(ErrorDatabase &db, const QVector<ExternalRecord> &records);

// The refusal shown when the file holds records that the reader cannot reach (saving it whole
// would drop them); "" when every record start is read.
QString unread_records_message(const QString &path, const ExternalParse &parse);

// The three lines of one record.
QStringList external_record_lines(const QString &erro, const QString &mensagem, const QString &sugestao);

// Offers every record of db.external_database_file to db.adicionar_na_db, in file order,
// without clearing the table. A missing file is an empty database. False with *error
// when the file exists but cannot be read.
bool load_external_database(ErrorDatabase &db, QString *error = nullptr);

// Appends one record (and its "->" line to session_added_entries), rewriting the file in
// the encoding it was read in (a new file in ANSI; an ANSI file becomes UTF-8 with its mark
// when the record holds a character ANSI lacks), then loads the file again. Line breaks
// inside a value are written as blanks. Refused, with nothing written, when the reader would
// not reach the new record (it would follow a line that ends the reading).
bool adicionar_db_externa(ErrorDatabase &db, const QString &palavra_erro, const QString &mensagem,
                          const QString &sugestao, QString *error = nullptr);

// The replay's reading of one session_added_entries line: split at the first "->" and at
// the next "->" after it.
ExternalRecord split_session_entry(const QString &line);

} // namespace corvelo
