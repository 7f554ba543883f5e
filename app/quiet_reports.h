#pragma once

#include <QDateTime>
#include <QString>

// Where quiet runs leave their reports, in the program folder.
//
// Each run writes its report under a name of its own ("corvelo_relatorio-XXXXXX.txt") and
// prints that name: no other run writes to it or removes it, however slowly its reader comes
// to it. Once the report is whole, the usual name ("corvelo_relatorio.txt") is made the same
// report, by a hard link (or, where the file system has none, a copy) renamed into place, so
// the usual name always holds one whole report: that of the run that ended last. Reports of the
// own naming are removed by a later quiet run once they are older than quiet_report_keep_hours.

namespace corvelo {

inline constexpr int quiet_report_keep_hours = 24;

// This run's report: created empty under a unique name. "" and the reason when the program
// folder takes no new file.
QString create_own_report(QString *error);

// Makes the usual name hold the report `own`. False with the reason (the own report stays).
bool publish_latest_report(const QString &own, QString *error);

// Removes the reports of the own naming last changed before `before` (regular files of this
// user, no links). Gives how many.
int remove_old_reports(const QDateTime &before);

} // namespace corvelo
