#pragma once

#include "subtitles/zip_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Archives (zip and rar subtitles, the encrypted store of ignored errors) are read and written
// through libarchive, libzip and OpenSSL, which a quiet run on a plain subtitle never needs. That
// code (archive_reader.cpp, zip_store.cpp, foundation/scrambler.cpp) is the library
// corvelo_archives: tests and the widgets layer link it in, and it registers the table below at
// start; the program instead loads it as the module libcorvelo_archives.so the first time it
// meets an archive. The functions of archive_reader.h and zip_store.h that the rest of the core
// calls are forwarders (archive_access.cpp) through this table; without it they fail the way
// they fail on an unreadable archive.

namespace corvelo {

struct ArchiveAccess {
    int (*list)(const QString &path, QStringList &names, QVector<int> *indices);
    int (*extract_entry)(const QString &path, const QString &name, QByteArray &data, qint64 max_bytes);
    int (*extract_entry_at)(const QString &path, int index, QByteArray &data, qint64 max_bytes);
    bool (*zip_opens)(const QString &zip);
    bool (*store_encrypted_text)(const QString &archive, const QString &entry, const QString &text,
                                 bool scramble_name, QString *error, const EntryKeyConstants &k);
    bool (*append_encrypted_line)(const QString &archive, const QString &entry, const QString &line,
                                  bool scramble_name, QString *error, const EntryKeyConstants &k);
    QString (*read_encrypted_text)(const QString &archive, const QString &entry, bool scramble_name,
                                   const EntryKeyConstants &k);
};

// The table linked in, or else the module loaded now (once); nullptr when it cannot be loaded,
// with the reason in *why.
const ArchiveAccess *archive_access(QString *why = nullptr);
// Done by corvelo_archives when it is linked in.
void register_archive_access(const ArchiveAccess *access);

} // namespace corvelo

// The module's entry.
extern "C" const corvelo::ArchiveAccess *corvelo_archive_access();
