#include "foundation/stale_files.h"

#include "foundation/foundation_texts.h"
#include "foundation/in_place_write.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace corvelo {

namespace {

const QDateTime started_at = QDateTime::currentDateTime();

bool process_is_running(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// A folder or file we may remove: ours, not a link, changed before the given time.
bool ours_and_old(const QFileInfo &info, const QDateTime &before)
{
    return !info.isSymLink() && info.ownerId() == ::geteuid() && info.lastModified() < before;
}

} // namespace

QDateTime program_start_time()
{
    return started_at;
}

int remove_stale_temp_folders(const QString &root, const QDateTime &before)
{
    static const QRegularExpression name(
        QStringLiteral("^%1([0-9]+)-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(QLatin1String(texts::temp_folder_prefix))));
    int removed = 0;
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &info : entries) {
        const QRegularExpressionMatch m = name.match(info.fileName());
        if (!m.hasMatch() || !info.isDir() || !ours_and_old(info, before))
            continue;
        if (process_is_running(m.captured(1).toLongLong()))
            continue;
        if (QDir(info.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

int remove_stale_files(const QString &folder, const QRegularExpression &pattern, const QDateTime &before)
{
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &info : entries) {
        if (!pattern.match(info.fileName()).hasMatch() || !info.isFile() || !ours_and_old(info, before)
            || is_in_place_copy(info.filePath()))
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

int remove_interrupted_writes(const QString &folder, const QStringList &names, const QDateTime &before)
{
    if (names.isEmpty())
        return 0;
    QStringList escaped;
    for (const QString &n : names)
        escaped << QRegularExpression::escape(n);
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QStringLiteral("(%1)\\.[A-Za-z0-9]{6}").arg(escaped.join(QLatin1Char('|')))));
    return remove_stale_files(folder, leftover, before);
}

} // namespace corvelo
