#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writing a file over its own bytes, for a folder that refuses new files (so no write through
// a rename can be made there). Before the file is touched, its old bytes are kept whole in a
// copy in the program folder (the file's name, "." and six letters or digits), beside a note
// (the copy's name and ".origem") naming the file and the checksums of its old and new bytes.
// Both go once the new bytes are whole, or once the old ones are back after a failed write.
// The writer holds a lock on the note while it works: a note nobody holds belongs to a write
// that ended without finishing (a killed run), and the next start looks at it.

namespace corvelo {

// Writes the bytes over the existing regular file. False with the reason when no copy can be
// kept (the file is then left as it was) or when the write fails (the old bytes are put back;
// when even that fails, the copy stays and the reason names it).
bool write_file_in_place(const QString &file, const QByteArray &bytes, QString *error = nullptr);

// At start: the notes in the folder that no running write holds. Where the file holds its old
// or its new bytes, or the copy is not whole (the file was never touched), the note and the
// copy go. Where the file holds neither and the copy is whole, the write was cut in the middle
// (or the file changed since): both stay, for the user to decide, and a message names the
// file and the copy. Gives those messages.
QStringList check_interrupted_in_place_writes(const QString &folder);

// True when the file is a copy kept by a write in place (its note stands beside it): the only
// whole version of a user's file, perhaps, so no clearing of leftovers removes it.
bool is_in_place_copy(const QString &file);

} // namespace corvelo
