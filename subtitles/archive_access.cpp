/*
 * Finds the archive table either as registered by the linked-in corvelo_archives library or by
 * loading that module once on first need. Each forwarder clears its outputs, then calls through
 * the table; when there is no table it returns archive_result::open_failed, false or an empty
 * text. The encrypted-store writers also pass back the loading failure through *error.
 */
#include "subtitles/archive_access.h"

#include "foundation/file_routines.h"
#include "subtitles/archive_reader.h"
#include "subtitles/subtitle_texts.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <atomic>
#include <clocale>

#ifndef CORVELO_ARCHIVES_LIBRARY_NAME
// Default module file name; a build can define the macro to use another.
#define CORVELO_ARCHIVES_LIBRARY_NAME "libcorvelo_archives.so"
#endif

namespace corvelo {

namespace {

// Atomic so archive_access can take its fast path without locking the mutex.
std::atomic<const ArchiveAccess *> registered{nullptr};

const ArchiveAccess *load_module(QString *why)
{
    static QMutex mutex;
    static bool tried = false;
    static QString failure;
    // The mutex serializes loading; tried allows one attempt per process, and failure keeps its
    // reason for every later caller.
    QMutexLocker lock(&mutex);
    // Checked again under the lock: another thread may have registered a table meanwhile.
    if (const ArchiveAccess *a = registered.load())
        return a;
    if (!tried) {
        tried = true;
        const QString path = program_module_path(QStringLiteral(CORVELO_ARCHIVES_LIBRARY_NAME));
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using Entry = const ArchiveAccess *(*)();
        // Null when the library fails to load or lacks the entry symbol; either way failure
        // records the path and Qt's error text.
        const Entry entry = library.load() ? reinterpret_cast<Entry>(library.resolve("corvelo_archive_access")) : nullptr;
        // The library stays loaded after the QLibrary object goes away, since QLibrary's
        // destructor does not unload it.
        if (entry)
            registered.store(entry());
        else
            failure = QStringLiteral("%1: %2").arg(path, library.errorString());
    }
    // Empty after a successful load; left untouched when a table was already registered.
    if (why)
        *why = failure;
    return registered.load();
}

} // namespace

void register_archive_access(const ArchiveAccess *access)
{
    registered.store(access);
}

const ArchiveAccess *archive_access(QString *why)
{
    if (const ArchiveAccess *a = registered.load())
        return a;
    return load_module(why);
}

const EntryKeyConstants &builtin_entry_key_constants()
{
    // One default-constructed set of constants, shared by every caller.
    static const EntryKeyConstants k;
    return k;
}

// --- The forwarders ---------------------------------------------------------------------------

int archive_list(const QString &path, QStringList &names, QVector<int> *indices)
{
    // Cleared first, so a missing module leaves the caller with empty results.
    names.clear();
    if (indices)
        indices->clear();
    const ArchiveAccess *a = archive_access();
    return a ? a->list(path, names, indices) : archive_result::open_failed;
}

QStringList archive_entry_names(const QString &path)
{
    QStringList names;
    archive_list(path, names);
    return names;
}

int archive_extract_entry(const QString &path, const QString &name, QByteArray &data, qint64 max_bytes)
{
    data.clear();
    const ArchiveAccess *a = archive_access();
    return a ? a->extract_entry(path, name, data, max_bytes) : archive_result::open_failed;
}

int archive_extract_entry_at(const QString &path, int index, QByteArray &data, qint64 max_bytes)
{
    data.clear();
    const ArchiveAccess *a = archive_access();
    return a ? a->extract_entry_at(path, index, data, max_bytes) : archive_result::open_failed;
}

bool zip_archive_opens(const QString &zip)
{
    const ArchiveAccess *a = archive_access();
    return a && a->zip_opens(zip);
}

namespace {

// Always false; *error gets the module's loading failure, empty if loading succeeded.
bool unavailable(QString *error)
{
    QString why;
    archive_access(&why);
    if (error)
        *error = why;
    return false;
}

} // namespace

bool zip_store_encrypted_text(const QString &archive, const QString &entry, const QString &text,
                              bool scramble_name, QString *error, const EntryKeyConstants &k)
{
    const ArchiveAccess *a = archive_access();
    return a ? a->store_encrypted_text(archive, entry, text, scramble_name, error, k) : unavailable(error);
}

bool zip_append_encrypted_line(const QString &archive, const QString &entry, const QString &line,
                               bool scramble_name, QString *error, const EntryKeyConstants &k)
{
    const ArchiveAccess *a = archive_access();
    return a ? a->append_encrypted_line(archive, entry, line, scramble_name, error, k) : unavailable(error);
}

QString zip_read_encrypted_text(const QString &archive, const QString &entry, bool scramble_name,
                                const EntryKeyConstants &k)
{
    // No archive, nothing to read: the module is not loaded for that.
    if (!QFileInfo::exists(archive))
        return {};
    const ArchiveAccess *a = archive_access();
    return a ? a->read_encrypted_text(archive, entry, scramble_name, k) : QString();
}

void prepare_archive_locale()
{
    // Sets only the character-type category: C.UTF-8 when available, otherwise the locale named by
    // the environment.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "");
}

} // namespace corvelo
