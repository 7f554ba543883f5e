#pragma once

// Tools that serve the error database's upkeep rather than the user's checking: the daily
// count of the entries the built-in lists offer (written at an advanced-mode start), and the
// listing of the spelling-agreement entries with their repeated errors. The window's hidden
// group "Base de dados" and its unreached methods call them (ui/principal_maintenance.cpp).

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvelo {

struct ErrorDatabase;

// The daily count file of the folder for the moment: prefix, date, word-file extension.
QString daily_entry_count_file(const QString &folder, const QDateTime &now);

enum class DailyCount { Written, AlreadyThere, WriteFailed };
// The count file of the day: when it is not there yet, the database is emptied, the lists
// offered, the file written (Windows-1252, through a temporary file) with the label and
// offered_entry_count, and the database emptied again. WriteFailed with *error gives the
// reason; nothing is left half written.
DailyCount log_daily_db_entry_count(ErrorDatabase &db, const QString &folder, const QDateTime &now,
                                    QString *error = nullptr);

// What the listing of the spelling-agreement entries found.
struct AgreementListing {
    QString listing;            // per entry: its number, the fixed text, its error (CR LF each)
    QStringList suggestions;    // every entry's suggestion, in table order
    QStringList repeated_errors; // an error met again, once per repeat
};
// Empties the table (offered_entry_count kept), sets load_all_entries and loads the
// spelling-agreement list, then lists it. load_all_entries stays set.
AgreementListing list_spelling_agreement_entries(ErrorDatabase &db);

} // namespace corvelo
