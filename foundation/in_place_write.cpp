/*
 * Writes a file over its own bytes while a locked note and a copy of the old bytes stand in the
 * program folder, and at start sorts out notes that writes left behind. write_file_in_place makes
 * the note first, then the copy, then writes, and removes both once the file holds the new bytes
 * or its old bytes again. check_interrupted_in_place_writes skips notes that another process still
 * locks. For the rest, it compares the file's present checksum with the two the note records to
 * decide between removing the pair and reporting it.
 */
#include "foundation/in_place_write.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/stale_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/file.h>
#include <unistd.h>

namespace corvelo {

namespace {

QString note_suffix()
{
    return to_qstring(texts::in_place_note_suffix);
}

// Hex SHA-256 is the form stored on the note's lines and compared with file_checksum's result.
QByteArray checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The checksum of a regular file, read in blocks; empty when it cannot be read.
QByteArray file_checksum(const QString &file)
{
    // A file that special_file_reason objects to gives an empty result, which never equals a
    // stored hex checksum.
    if (!special_file_reason(file).isEmpty())
        return {};
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result().toHex();
}

bool flush_to_disk(QFileDevice &f)
{
    // fsync follows the flush so the bytes reach the disk before the next step relies on them;
    // flush alone only empties Qt's buffer.
    return f.flush() && ::fsync(f.handle()) == 0;
}

bool write_over(QFile &f, const QByteArray &bytes)
{
    // resize cuts the tail when the new bytes are shorter: 10 bytes over 25 leave a 10-byte file.
    return f.seek(0) && f.write(bytes) == bytes.size() && f.resize(bytes.size()) && flush_to_disk(f);
}

} // namespace

bool write_file_in_place(const QString &file, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (const QString why = special_file_reason(file); !why.isEmpty())
        return fail(why);
    QFile target(file);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(target.errorString());
    // The old bytes are held whole in memory, because they become both the copy and the fallback
    // write.
    const QByteArray old = target.readAll();
    if (target.error() != QFileDevice::NoError)
        return fail(target.errorString());

    // The note first, locked before anything is in it; then the copy. A note without a whole
    // copy means the file was not touched yet.
    const QString path = QFileInfo(file).absoluteFilePath();
    // QTemporaryFile replaces XXXXXX with random characters and keeps the suffix after it, so
    // chopping the suffix yields the copy's name.
    QTemporaryFile note(program_folder() + QFileInfo(file).fileName() + QStringLiteral(".XXXXXX") + note_suffix());
    note.setAutoRemove(false);
    if (!note.open())
        return fail(to_qstring(texts::in_place_no_copy).arg(path, note.errorString()));
    ::flock(note.handle(), LOCK_EX);
    const QString note_path = note.fileName();
    const QString copy_path = note_path.chopped(note_suffix().size());
    auto drop = [&] {
        QFile::remove(copy_path);
        QFile::remove(note_path);
    };
    // The path is base64 so that any byte in the name stays on one line. Three newline-ended lines
    // then split into four parts, the last one empty.
    const QByteArray record = QFile::encodeName(path).toBase64() + '\n' + checksum(old) + '\n' + checksum(bytes) + '\n';
    QFile copy(copy_path);
    // The note is flushed before the copy exists, so a whole copy always has a whole note. NewOnly
    // refuses a copy name that already exists.
    const bool kept = note.write(record) == record.size() && flush_to_disk(note)
                      && copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                      && copy.write(old) == old.size() && flush_to_disk(copy);
    if (!kept) {
        const QString why = copy.error() != QFileDevice::NoError ? copy.errorString() : note.errorString();
        drop();
        return fail(to_qstring(texts::in_place_no_copy).arg(path, why));
    }
    copy.close();

    if (write_over(target, bytes)) {
        drop();
        return true;
    }
    const QString why = target.errorString();
    // After the new bytes fail, the old bytes are written back; if that succeeds, there is nothing
    // left to keep.
    if (write_over(target, old)) {
        drop();
        return fail(why);
    }
    // The note and copy stay. The note's lock ends when it is destroyed on return, so the next
    // start examines them.
    return fail(to_qstring(texts::in_place_copy_kept).arg(path, copy_path, why));
}

QStringList check_interrupted_in_place_writes(const QString &folder)
{
    // A note's name: the file's name, "." and six letters or digits, then the suffix.
    auto is_note_name = [suffix = note_suffix()](QStringView name) {
        if (!name.endsWith(suffix))
            return false;
        const QStringView stem = name.chopped(suffix.size());
        // Example: "a.srt.k3x9q2" has '.' seven characters from the end, followed by six random
        // characters.
        return stem.size() >= 8 && stem[stem.size() - 7] == u'.' && is_random_part(stem.right(6));
    };
    const QDateTime recent = program_start_time().addSecs(-interrupted_write_age_seconds);
    QStringList messages;
    for (const QString &path : paths_in_folder(folder, is_note_name)) {
        const QFileInfo info(path);
        if (!info.isFile() || info.isSymLink() || info.ownerId() != ::geteuid())
            continue;
        QFile note(info.filePath());
        // LOCK_NB fails at once instead of waiting when a running write holds the note.
        if (!note.open(QIODevice::ReadOnly) || ::flock(note.handle(), LOCK_EX | LOCK_NB) != 0)
            continue; // a write under way
        const QList<QByteArray> lines = note.read(64 * 1024).split('\n');
        const QString copy = info.filePath().chopped(note_suffix().size());
        auto drop = [&] {
            QFile::remove(copy);
            QFile::remove(info.filePath());
        };
        if (lines.size() < 4) {
            // Not whole: its writer stopped before the copy was made, or is just starting.
            if (info.lastModified() < recent)
                drop();
            continue;
        }
        const QString file = QFile::decodeName(QByteArray::fromBase64(lines[0]));
        const QByteArray &old_sum = lines[1];
        const QByteArray &new_sum = lines[2];
        const QByteArray now = file_checksum(file);
        // Example: when the file matches neither checksum and the copy hashes to old_sum, the
        // write was cut midway, so the user gets a message.
        if ((!now.isEmpty() && (now == old_sum || now == new_sum)) || file_checksum(copy) != old_sum)
            drop();
        else
            messages << to_qstring(texts::in_place_interrupted).arg(file, copy);
    }
    return messages;
}

bool is_in_place_copy(const QString &file)
{
    return QFileInfo::exists(file + note_suffix());
}

} // namespace corvelo
