/*
 * Finds and removes what earlier runs left: private temporary folders under the temp root, and
 * files of interrupted writes. for_each_entry reads only names, and each caller filters by name
 * first, then looks at the entry on disk, and only then checks that it is no link, is owned by the
 * effective user and is older than the given cut-off, and, for folders, whether the process whose
 * id the name holds is still alive. The program's start time is fixed once, as the program loads.
 */
#include "foundation/stale_files.h"

#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/in_place_write.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace corvelo {

namespace {

// Set during static initialisation, before main runs, and never changed afterwards.
const QDateTime started_at = QDateTime::currentDateTime();

bool process_is_running(qint64 pid)
{
    // Zero and negative ids would make kill address process groups, and an id that does not fit
    // pid_t would be cut short, so both count as not running.
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // Signal 0 only checks the target; EPERM means the process exists but belongs to another user,
    // so it still counts as running.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// A folder or file we may remove: ours, not a link, changed before the given time.
bool ours_and_old(const QFileInfo &info, const QDateTime &before)
{
    // A link is refused so that a removal never follows it elsewhere; the owner is compared with
    // the effective user id.
    return !info.isSymLink() && info.ownerId() == ::geteuid() && info.lastModified() < before;
}

bool is_ascii_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The process id in a name of a private temporary folder (prefix, digits, "-", six letters or
// digits); 0 when the name is not one.
qint64 temp_folder_pid(QStringView name)
{
    const QString prefix = to_qstring(texts::temp_folder_prefix);
    if (!name.startsWith(prefix))
        return 0;
    const QStringView rest = name.mid(prefix.size());
    qsizetype digits = 0;
    while (digits < rest.size() && is_ascii_digit(rest[digits]))
        ++digits;
    // The rest must be exactly digits, "-" and six random characters: prefix + "1234-a1B2c3" gives
    // 1234, while one more character after the random part gives 0.
    if (digits == 0 || rest.size() != digits + 7 || rest[digits] != u'-' || !is_random_part(rest.mid(digits + 1)))
        return 0;
    bool ok = false;
    const qint64 pid = rest.left(digits).toLongLong(&ok);
    // A digit run too long for qint64 fails the conversion and gives 0.
    return ok ? pid : 0;
}

// Calls `each` with the name and the path of every entry of the folder whose name begins with
// `start` ("." and ".." left out): names only are read, nothing is looked at on disk before the
// caller asks, and a name of another start is not even decoded.
template <typename Each>
void for_each_entry(const QString &folder, const QString &start, Each each)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const QByteArray start_bytes = QFile::encodeName(start);
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    while (const dirent *entry = ::readdir(dir)) {
        const char *n = entry->d_name;
        // Skips "." and ".."; an empty start makes strncmp compare no bytes, so every other name
        // passes.
        if ((n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) || std::strncmp(n, start_bytes.constData(), std::size_t(start_bytes.size())) != 0)
            continue;
        const QString name = QFile::decodeName(n);
        each(name, prefix + name);
    }
    ::closedir(dir);
}

} // namespace

QDateTime program_start_time()
{
    return started_at;
}

bool is_random_part(QStringView text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text)
        if (!is_ascii_digit(c) && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z'))
            return false;
    return true;
}

bool matches_temporary_name(QStringView name, QStringView pattern)
{
    const qsizetype x = pattern.indexOf(u"XXXXXX");
    if (x < 0)
        return false;
    const QStringView head = pattern.left(x), tail = pattern.mid(x + 6);
    if (!name.startsWith(head) || !is_random_part(name.mid(head.size(), 6)))
        return false;
    const QStringView after = name.mid(head.size() + 6);
    if (!after.startsWith(tail))
        return false;
    const QStringView leftover = after.mid(tail.size());
    return leftover.isEmpty() || (leftover.size() == 7 && leftover[0] == u'.' && is_random_part(leftover.mid(1)));
}

QStringList paths_in_folder(const QString &folder, const std::function<bool(QStringView)> &is_wanted)
{
    QList<std::pair<QString, QString>> found;
    for_each_entry(folder, QString(), [&](const QString &name, const QString &path) {
        if (is_wanted(name))
            found.append({name, path});
    });
    // Sorting the (name, path) pairs puts the result in name order rather than the order readdir
    // gave.
    std::sort(found.begin(), found.end());
    QStringList paths;
    for (const auto &f : std::as_const(found))
        paths.append(f.second);
    return paths;
}

int remove_stale_temp_folders(const QString &root, const QDateTime &before)
{
    int removed = 0;
    for_each_entry(root, to_qstring(texts::temp_folder_prefix), [&](const QString &name, const QString &path) {
        const qint64 pid = temp_folder_pid(name);
        // The cheap name test runs before any look at the disk; the process check comes last, for
        // old folders of our own only.
        if (pid <= 0)
            return;
        const QFileInfo info(path);
        if (!info.isDir() || !ours_and_old(info, before) || process_is_running(pid))
            return;
        // Counted only when the whole tree was removed.
        if (QDir(info.filePath()).removeRecursively())
            ++removed;
    });
    return removed;
}

int remove_stale_files(const QString &folder, const std::function<bool(QStringView)> &is_ours,
                       const QDateTime &before)
{
    int removed = 0;
    for_each_entry(folder, QString(), [&](const QString &name, const QString &path) {
        if (!is_ours(name))
            return;
        const QFileInfo info(path);
        // A regular file that is the copy of a write in place is kept even when it is old and
        // ours.
        if (!info.isFile() || !ours_and_old(info, before) || is_in_place_copy(info.filePath()))
            return;
        if (QFile::remove(info.filePath()))
            ++removed;
    });
    return removed;
}

int remove_interrupted_writes(const QString &folder, const QStringList &names, const QDateTime &before)
{
    if (names.isEmpty())
        return 0;
    return remove_stale_files(
        folder,
        [&](QStringView name) {
            // The name needs at least one character before "." and six random characters:
            // "subs.srt.a1B2c3" leads to looking up "subs.srt" among the names.
            if (name.size() < 8 || name[name.size() - 7] != u'.' || !is_random_part(name.right(6)))
                return false;
            return names.contains(name.chopped(7));
        },
        before);
}

} // namespace corvelo
