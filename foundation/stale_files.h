#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Clearing what a crashed run of the program left behind: only names of the program's own
// patterns, only files and folders last changed before the running program started, and never
// the folder of a run that is still going.

namespace corvelo {

// When this program started (taken as the program loads).
QDateTime program_start_time();

// The text is six ASCII letters or digits: the part a temporary name's "XXXXXX" becomes.
bool is_random_part(QStringView text);
// The name is `pattern` with its "XXXXXX" made six letters or digits, then perhaps "." and
// six more (what an interrupted write of such a file leaves).
bool matches_temporary_name(QStringView name, QStringView pattern);

// The paths of the entries of the folder whose names pass the test, in the order of the names;
// nothing but the names is read before the test.
QStringList paths_in_folder(const QString &folder, const std::function<bool(QStringView)> &is_wanted);

// Removes, under root (the system's temp folder), the private temporary folders of runs
// whose process is gone: folders of our own that are no symbolic link, named as temp_folder()
// names them, changed before `before`. Gives how many were removed.
int remove_stale_temp_folders(const QString &root, const QDateTime &before);

// Removes the files of the folder whose name passes the test and that are regular files of our
// own changed before `before`, but never the copy of a write in place. Gives how many were
// removed.
int remove_stale_files(const QString &folder, const std::function<bool(QStringView)> &is_ours,
                       const QDateTime &before);

// Removes, in the folder, what an interrupted write of one of the named files left behind:
// the temporary file of a write through a rename, the name, "." and six letters or digits
// (regular files of our own, no links), changed before `before`. Gives how many.
int remove_interrupted_writes(const QString &folder, const QStringList &names, const QDateTime &before);
// How much older than the program's start such a leftover must be: a write of another run
// that is still under way is never taken for one.
inline constexpr int interrupted_write_age_seconds = 300;

} // namespace corvelo
