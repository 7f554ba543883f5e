// The table of archive_access.h over the implementations of archive_reader.cpp and
// zip_store.cpp; part of corvelo_archives, registered when that library is linked in and
// returned by the module's entry.
#include "subtitles/archive_access.h"

namespace corvelo {

namespace linked {
int archive_list(const QString &path, QStringList &names, QVector<int> *indices);
int archive_extract_entry(const QString &path, const QString &name, QByteArray &data, qint64 max_bytes);
int archive_extract_entry_at(const QString &path, int index, QByteArray &data, qint64 max_bytes);
bool zip_archive_opens(const QString &zip);
bool zip_store_encrypted_text(const QString &archive, const QString &entry, const QString &text,
                              bool scramble_name, QString *error, const EntryKeyConstants &k);
bool zip_append_encrypted_line(const QString &archive, const QString &entry, const QString &line,
                               bool scramble_name, QString *error, const EntryKeyConstants &k);
QString zip_read_encrypted_text(const QString &archive, const QString &entry, bool scramble_name,
                                const EntryKeyConstants &k);
} // namespace linked

namespace {

const ArchiveAccess table = {
    linked::archive_list,
    linked::archive_extract_entry,
    linked::archive_extract_entry_at,
    linked::zip_archive_opens,
    linked::zip_store_encrypted_text,
    linked::zip_append_encrypted_line,
    linked::zip_read_encrypted_text,
};

// Linked in, or loaded as the module: the core finds the table either way.
const bool registered = (register_archive_access(&table), true);

} // namespace

} // namespace corvelo

extern "C" Q_DECL_EXPORT const corvelo::ArchiveAccess *corvelo_archive_access()
{
    return &corvelo::table;
}
