/*
 * Finds the program's folders from the executable's location, an optional override and the
 * installed layout; reads files under a byte cap; decodes and writes text with CR LF after each
 * line; computes CRC-32; and starts processes or hands targets to a desktop opener. The folder
 * override and the desktop opener are function-local statics guarded by one shared mutex. Text
 * loaders go through read_all and read_regular_file, then decode by byte-order mark, then pass
 * through join_lines_crlf. Text savers pass through join_lines_crlf first, then
 * write_file_replacing.
 */
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"

#include "foundation/ansi_codec.h"
#include "foundation/foundation_errors.h"
#include "foundation/foundation_texts.h"
#include "foundation/in_place_write.h"
#include "foundation/ui_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <array>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The installed data folder relative to the installed executable's folder (set by the build).
#ifndef CORVELO_DATA_FROM_BIN
#define CORVELO_DATA_FROM_BIN "../share/corvelo"
#endif
#ifndef CORVELO_LIB_FROM_BIN
#define CORVELO_LIB_FROM_BIN "../lib/corvelo"
#endif

namespace corvelo {

namespace {

// Appends '/' only when it is missing, so "a" becomes "a/", "a/" stays as it is and an empty
// folder becomes "/".
QString with_slash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// One mutex guards both folder_override and desktop_opener; being function-local statics, they are
// built on first use whatever the order of static initialization.
QMutex &state_mutex()
{
    static QMutex m;
    return m;
}

QString &folder_override()
{
    static QString s;
    return s;
}

DesktopOpener &desktop_opener()
{
    static DesktopOpener opener;
    return opener;
}

// The pattern's %1 receives the file with native separators.
QString file_message(const char *pattern, const QString &file)
{
    return to_qstring(pattern).arg(QDir::toNativeSeparators(file));
}

// On any refusal the bytes come back empty, because refused() builds a FileRead with no bytes.
bool read_all(const QString &file, QByteArray &bytes)
{
    FileRead read = read_regular_file(file, max_text_file_bytes);
    bytes = std::move(read.bytes);
    return read.ok();
}

// The lines of the text, split at CR LF, CR or LF (a break at the end opens no line):
// f(start, length) for each in order.
template <class F>
void for_each_text_line(const QString &text, F &&f)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype p = i;
        while (p < n && text[p] != u'\r' && text[p] != u'\n')
            ++p;
        f(i, p - i);
        if (p >= n)
            break;
        // CR LF counts as one break, and a lone CR or LF as one. For "a\r\nb\n" the calls are
        // (0,1) then (3,1); i then reaches 5, the end, so the final LF opens no empty line. An
        // empty text gives no call, while "\n\n" gives (0,0) and (1,0).
        i = (text[p] == u'\r' && p + 1 < n && text[p + 1] == u'\n') ? p + 2 : p + 1;
    }
}

// Every line, the last included, gets CR LF, so an empty text stays empty. The reserve is only a
// capacity hint that guesses one break per sixteen characters.
QString join_lines_crlf(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for_each_text_line(text, [&](qsizetype start, qsizetype length) {
        out.append(text.constData() + start, length);
        out.append(QLatin1String("\r\n"));
    });
    return out;
}

// Callers strip a UTF-8 byte-order mark themselves before calling.
QString decode_utf8(QByteArrayView bytes)
{
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return dec(bytes);
}

void report_start_failure(const QString &file, const QString &reason)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (reason.isEmpty())
        ui().show_message(to_qstring(texts::shell_start_failed).arg(shown));
    else
        ui().show_message(to_qstring(texts::shell_start_failed_reason).arg(shown, reason));
}

// Only valid http, https and mailto URLs count, with the scheme compared in lower case; a plain
// path such as "/home/x/a.txt" has no scheme and gives false.
bool is_web_address(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

// The opener is copied under the lock and called after the lock is released, so a slow opener does
// not block set_desktop_opener. The fallback's true means only that the program started, not that
// it opened the target.
bool open_on_desktop(const QString &target)
{
    DesktopOpener opener;
    {
        QMutexLocker lock(&state_mutex());
        opener = desktop_opener();
    }
    if (opener)
        return opener(target);
    return QProcess::startDetached(to_qstring(texts::desktop_opener_program), {target});
}

} // namespace

// Without a QCoreApplication, the folder comes from the target of the /proc/self/exe link; with
// one, from applicationDirPath.
QString executable_folder()
{
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    return with_slash(dir);
}

void set_program_folder_override(const QString &folder)
{
    QMutexLocker lock(&state_mutex());
    // An empty folder clears the override, so program_folder goes back to its normal rule.
    folder_override() = folder.isEmpty() ? QString() : with_slash(folder);
}

namespace {

// The installed data folder beside PREFIX/bin, "" when the program does not run installed.
QString installed_data_folder()
{
    // cleanPath resolves the "..": "/usr/bin/" + "../share/corvelo" gives "/usr/share/corvelo".
    const QString folder = QDir::cleanPath(executable_folder() + QStringLiteral(CORVELO_DATA_FROM_BIN));
    return QFileInfo(folder).isDir() ? with_slash(folder) : QString();
}

} // namespace

// True when the program runs installed: PREFIX/share/corvelo/ exists beside its PREFIX/bin/.
static bool running_installed()
{
    // Looks at the disk on every call; nothing is cached.
    return !installed_data_folder().isEmpty();
}

QString shipped_data_folder(const QString &name)
{
    const QString installed = installed_data_folder();
    const QString folder = installed.isEmpty() ? executable_folder() : installed;
    // With a name, "/usr/share/corvelo/" and "dict" give "/usr/share/corvelo/dict/"; without one,
    // the folder itself.
    return name.isEmpty() ? folder : with_slash(folder + name);
}

QString program_module_path(const QString &file_name)
{
    // "/usr/bin/" + "../lib/corvelo" + "/x.so" gives "/usr/lib/corvelo/x.so", a file path with no
    // trailing slash.
    if (running_installed())
        return QDir::cleanPath(executable_folder() + QStringLiteral(CORVELO_LIB_FROM_BIN) + QLatin1Char('/') + file_name);
    return executable_folder() + file_name;
}

QString program_folder()
{
    {
        // The lock covers only the override; it is released before the disk checks below.
        QMutexLocker lock(&state_mutex());
        if (!folder_override().isEmpty())
            return folder_override();
    }
    const QString exe = executable_folder();
    // An installed program never writes beside its executable, even when that folder is writable.
    if (!running_installed() && QFileInfo(exe).isWritable())
        return exe;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QLatin1Char('/') + to_qstring(texts::data_folder_name);
    // A failed mkpath is ignored; the path is returned all the same.
    QDir().mkpath(data);
    return with_slash(data);
}

QString temp_folder()
{
    // Built once, on the first call, and removed with its contents when statics are destroyed at
    // normal exit. If creation failed, every later call falls back to the system temp folder too.
    static QTemporaryDir dir(QDir::tempPath() + QLatin1Char('/') + to_qstring(texts::temp_folder_prefix)
                             + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (dir.isValid())
        return with_slash(dir.path());
    return with_slash(QDir::tempPath());
}

bool lies_in_private_temp_folder(const QString &path)
{
    const QString temp = QFileInfo(temp_folder()).canonicalFilePath();
    // The temp folder being equal to the system's own means the fallback was taken;
    // canonicalFilePath is empty when a folder does not exist.
    if (path.isEmpty() || temp.isEmpty() || temp == QFileInfo(QDir::tempPath()).canonicalFilePath())
        return false; // no private folder: the system's own is not removed
    // The deepest folder of the path that exists, as it is on disk, and the rest after it.
    QString rest;
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Climbs to the deepest existing folder, gathering the missing names in rest. With temp
    // "/tmp/T", the path "/tmp/T/../T/new/a.srt" is cleaned to "/tmp/T/new/a.srt"; neither "a.srt"
    // nor "new" exists, so rest becomes "/new/a.srt" and info stops at "/tmp/T".
    while (!info.exists() && !info.isRoot()) {
        rest = QLatin1Char('/') + info.fileName() + rest;
        info.setFile(info.absolutePath());
    }
    const QString real = info.canonicalFilePath() + rest;
    // The trailing slash keeps a sibling such as "/tmp/Tx" from matching "/tmp/T".
    return real == temp || real.startsWith(with_slash(temp));
}

QString create_temp_file(const QString &suffix)
{
    QString safe_suffix = suffix;
    // Removing '/' keeps the suffix from placing the file in another folder.
    safe_suffix.remove(QLatin1Char('/'));
    QTemporaryFile f(temp_folder() + QStringLiteral("XXXXXXXX") + safe_suffix);
    // The file stays after f is destroyed; the caller deletes it, or the temp folder goes at exit.
    f.setAutoRemove(false);
    if (!f.open())
        return QString();
    return f.fileName();
}

qint64 get_file_size(const QString &file)
{
    if (file.isEmpty())
        return -1;
    const QFileInfo info(file);
    // A folder or a missing name gives -1, not the size of a folder entry.
    if (!info.exists() || !info.isFile())
        return -1;
    return info.size();
}

void delete_file_if_exists(const QString &file)
{
    // The result of remove is ignored.
    if (!file.isEmpty() && QFileInfo::exists(file))
        QFile::remove(file);
}

bool write_file_replacing(const QString &file, const QByteArray &bytes, QString *error)
{
    // The reason is stored only when the caller gave somewhere to put it.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (file.isEmpty())
        return fail(to_qstring(texts::file_does_not_exist));
    // A folder that refuses new files (shared, the file writable): the file is written in
    // place, its old bytes kept in a copy until the new ones are whole.
    const QFileInfo info(file);
    // QSaveFile needs to create its temporary file in the folder, which is not writable here, so
    // the file itself is rewritten.
    if (info.exists() && !QFileInfo(info.absolutePath()).isWritable())
        return write_file_in_place(file, bytes, error);
    QSaveFile f(file);
    // For an existing file, an open failure also falls back to writing in place; for a new file,
    // QSaveFile's reason is given.
    if (!f.open(QIODevice::WriteOnly))
        return info.exists() ? write_file_in_place(file, bytes, error) : fail(f.errorString());
    // A short write skips commit, so QSaveFile discards its temporary file and the old file stays.
    if (f.write(bytes) == bytes.size() && f.commit())
        return true;
    return fail(f.errorString());
}

void save_resource_to_file(const QString &resource_name, const QString &file)
{
    // "a.txt" becomes ":/a.txt", while ":/a.txt" and ":a.txt" are kept as they are.
    const QString path = resource_name.startsWith(QLatin1Char(':'))
                             ? resource_name
                             : QStringLiteral(":/") + resource_name;
    QFile res(path);
    if (!res.open(QIODevice::ReadOnly))
        throw FileError(file_message(texts::resource_missing, resource_name));
    write_file_replacing(file, res.readAll());
}

namespace {

QString cap_text(qint64 max_bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    // Whole mebibytes are shown as megabytes: 64*1024*1024 gives 64. Anything else, such as 1000,
    // is shown in bytes.
    if (max_bytes >= mb && max_bytes % mb == 0)
        return to_qstring(texts::size_megabytes).arg(max_bytes / mb);
    return to_qstring(texts::size_bytes).arg(max_bytes);
}

FileRead refused(ReadFailure failure, const char *pattern, const QString &file, const QString &detail = {})
{
    FileRead read;
    read.failure = failure;
    // The file fills %1; when detail is given, a second arg() call fills the pattern's next
    // placeholder.
    read.reason = to_qstring(pattern).arg(QDir::toNativeSeparators(file));
    if (!detail.isEmpty())
        read.reason = read.reason.arg(detail);
    return read;
}

FileRead refused_by_errno(int error, const QString &file)
{
    // ENOENT and ENOTDIR mean Missing, permission errors get their own message, and any other
    // errno is shown as its number.
    if (error == ENOENT || error == ENOTDIR)
        return refused(ReadFailure::Missing, texts::read_missing, file);
    if (error == EACCES || error == EPERM)
        return refused(ReadFailure::Unreadable, texts::read_no_permission, file);
    return refused(ReadFailure::Unreadable, texts::read_failed_code, file, QString::number(error));
}

FileRead refused_by_kind(const struct stat &st, const QString &file)
{
    if (S_ISDIR(st.st_mode))
        return refused(ReadFailure::NotRegular, texts::read_is_folder, file);
    return refused(ReadFailure::NotRegular, texts::read_not_regular, file);
}

FileRead read_resource(const QString &file, qint64 max_bytes)
{
    QFile f(file);
    if (!f.exists())
        return refused(ReadFailure::Missing, texts::read_missing, file);
    // A resource's size is known before opening, so an oversized one is refused without being
    // read; an open failure is reported with the EIO code.
    if (f.size() > max_bytes)
        return refused(ReadFailure::TooLarge, texts::read_too_large, file, cap_text(max_bytes));
    if (!f.open(QIODevice::ReadOnly))
        return refused(ReadFailure::Unreadable, texts::read_failed_code, file, QString::number(EIO));
    FileRead read;
    read.bytes = f.readAll();
    return read;
}

} // namespace

FileRead read_regular_file(const QString &file, qint64 max_bytes)
{
    if (file.isEmpty())
        return refused(ReadFailure::Missing, texts::read_missing, file);
    if (file.startsWith(QLatin1Char(':')))
        return read_resource(file, max_bytes);
    const QByteArray name = QFile::encodeName(file);
    // The kind is known before the file is opened: opening a FIFO waits for a writer, and
    // opening a device can do things of its own.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return refused_by_errno(errno, file);
    if (!S_ISREG(st.st_mode))
        return refused_by_kind(st, file);
    // O_NONBLOCK keeps open from waiting if a FIFO now stands at the name; O_NOCTTY keeps a
    // terminal from becoming the controlling one; O_CLOEXEC keeps started processes from
    // inheriting the descriptor.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused_by_errno(errno, file);
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The name may have been pointed elsewhere since the first look.
    if (::fstat(fd, &st) != 0)
        return refused_by_errno(errno, file);
    if (!S_ISREG(st.st_mode))
        return refused_by_kind(st, file);
    if (st.st_size > max_bytes)
        return refused(ReadFailure::TooLarge, texts::read_too_large, file, cap_text(max_bytes));
    // Up to one byte past the cap, so a file that grows (or whose size the file system does
    // not know) is still caught.
    const qint64 limit = max_bytes + 1;
    constexpr qint64 step = 1 << 20;
    FileRead read;
    QByteArray &bytes = read.bytes;
    // The buffer starts one byte past the expected size, capped at max_bytes. A 10-byte file gets
    // 11 bytes: the first read gives 10 and the next gives 0. A reported size of 0 gives a 1-byte
    // buffer that grows by up to 1 MiB each time it fills.
    bytes.resize(qsizetype(qMin<qint64>(qMax<qint64>(st.st_size, 0), max_bytes)) + 1);
    qint64 total = 0;
    while (total < limit) {
        if (total == bytes.size())
            bytes.resize(qsizetype(qMin<qint64>(limit, total + step)));
        // Each read asks for at most one step and never more than the space left in the buffer.
        const qint64 want = qMin<qint64>(qint64(bytes.size()) - total, step);
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(want));
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused_by_errno(errno, file);
        if (got == 0)
            break;
        total += got;
    }
    // More than max_bytes arrived: the file holds more than the cap, whatever its stat size said.
    if (total > max_bytes)
        return refused(ReadFailure::TooLarge, texts::read_too_large, file, cap_text(max_bytes));
    bytes.truncate(qsizetype(total));
    return read;
}

QString special_file_reason(const QString &file)
{
    struct stat st {};
    // stat follows links; an empty name, a resource, a missing name or a regular file all give "".
    if (file.isEmpty() || file.startsWith(QLatin1Char(':')) || ::stat(QFile::encodeName(file).constData(), &st) != 0
        || S_ISREG(st.st_mode))
        return QString();
    return refused_by_kind(st, file).reason;
}

QStringList split_text_lines(const QString &text)
{
    QStringList lines;
    const qsizetype breaks = text.count(u'\n');
    // Counts LF breaks, or CR ones when there is no LF, plus one; this is only a capacity hint.
    lines.reserve((breaks > 0 ? breaks : text.count(u'\r')) + 1);
    for_each_text_line(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

QString load_text_file(const QString &file)
{
    QByteArray bytes;
    if (!read_all(file, bytes))
        return QString();
    return text_from_file_bytes(bytes);
}

QString text_from_file_bytes(const QByteArray &bytes)
{
    QString text;
    // Each byte-order mark is sliced off before decoding; bytes with no mark are decoded as ANSI.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = decode_utf8(QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        text = dec(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        text = dec(QByteArrayView(bytes).sliced(2));
    } else {
        text = decode_ansi(bytes);
    }
    return join_lines_crlf(text);
}

QString load_text_file_utf8(const QString &file)
{
    QByteArray bytes;
    if (!read_all(file, bytes))
        return QString();
    QByteArrayView view(bytes);
    // No ANSI fallback here: bytes without a mark are still decoded as UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return join_lines_crlf(decode_utf8(view));
}

bool save_text_ansi(const QString &file, const QString &text)
{
    // An empty text writes an empty file.
    return write_file_replacing(file, encode_ansi(join_lines_crlf(text)));
}

bool save_text_utf8(const QString &file, const QString &text)
{
    // An empty text writes a file holding only the three bytes of the byte-order mark.
    return write_file_replacing(file, QByteArray("\xEF\xBB\xBF") + join_lines_crlf(text).toUtf8());
}

bool save_text_with_encoding(const QString &file, const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Ansi)
        return save_text_ansi(file, text);
    return save_text_utf8(file, text);
}

void append_line_to_file(const QString &file, const QString &line)
{
    QFile f(file);
    // Append mode creates a missing file; an empty name is refused before any open.
    if (file.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileError(file_message(texts::file_open_failed, file));
    const QByteArray bytes = encode_ansi(line) + "\r\n";
    // flush is checked, so an error in handing the bytes to the system throws as well.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw FileError(file_message(texts::file_write_failed, file));
}

bool bytes_look_utf8(const QByteArray &bytes)
{
    // Second bytes after C3 of the accented capitals and small letters of Portuguese.
    static constexpr unsigned char after_c3[] = {
        0x80, 0x81, 0x82, 0x83, 0x84, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8F, 0x92, 0x93,
        0x94, 0x95, 0x96, 0x99, 0x9A, 0x9B, 0x9C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA7, 0xA8, 0xA9,
        0xAA, 0xAB, 0xAC, 0xAD, 0xAF, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB9, 0xBA, 0xBB, 0xBC,
    };
    static_assert(sizeof(after_c3) == 44);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    // Returns at the first byte pattern that matches; empty bytes give false. Each bounds check
    // keeps the look-ahead inside the data.
    for (qsizetype i = 0; i < n; ++i) {
        switch (b[i]) {
        case 0x99: // also ends E2 99 AA and C3 99
            return true;
        case 0xEF:
            if (i + 2 < n && b[i + 1] == 0xBB && b[i + 2] == 0xBF)
                return true;
            break;
        case 0xE2:
            if (i + 1 < n && b[i + 1] == 0x80)
                return true;
            break;
        case 0xC3:
            // A linear search of the 44 entries in after_c3.
            if (i + 1 < n)
                for (unsigned char c : after_c3)
                    if (b[i + 1] == c)
                        return true;
            break;
        default:
            break;
        }
    }
    return false;
}

bool file_looks_utf8(const QString &file)
{
    QByteArray bytes;
    // Any refusal by read_regular_file under max_text_file_bytes, an oversized file included,
    // throws.
    if (!read_all(file, bytes))
        throw FileError(file_message(texts::file_read_failed, file));
    return bytes_look_utf8(bytes);
}

namespace {

// The running CRC-32 register (before its final inversion) after the bytes.
quint32 crc32_update(quint32 crc, const char *data, qsizetype size)
{
    // Built once, on the first call; 0xEDB88320 is the reflected form of the standard CRC-32
    // polynomial.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc;
}

} // namespace

quint32 crc32_of_bytes(const QByteArray &bytes)
{
    // Starts from all ones and inverts at the end, so empty bytes give 0 and "123456789" gives
    // CBF43926.
    return crc32_update(0xFFFFFFFFu, bytes.constData(), bytes.size()) ^ 0xFFFFFFFFu;
}

QString file_crc32_hex(const QString &file)
{
    // In blocks, so a large file is never held whole.
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw FileError(file_message(texts::file_read_failed, file));
    // A 1 MiB block is left uninitialized, since each read overwrites only the part it uses.
    QByteArray block(1 << 20, Qt::Uninitialized);
    quint32 crc = 0xFFFFFFFFu;
    for (;;) {
        const qint64 n = f.read(block.data(), block.size());
        if (n < 0)
            throw FileError(file_message(texts::file_read_failed, file));
        if (n == 0)
            break;
        crc = crc32_update(crc, block.constData(), qsizetype(n));
    }
    // The value is padded to eight hex digits: 0x1A2B gives "00001A2B".
    return QStringLiteral("%1").arg(crc ^ 0xFFFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

void set_desktop_opener(DesktopOpener opener)
{
    QMutexLocker lock(&state_mutex());
    // An empty function brings back the fallback of starting desktop_opener_program.
    desktop_opener() = std::move(opener);
}

bool shell_open(const QString &file, const QStringList &arguments)
{
    // A web address is never looked for on disk; arguments are used only for an executable file.
    if (is_web_address(file)) {
        if (open_on_desktop(file))
            return true;
        report_start_failure(file, QString());
        return false;
    }
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists()) {
        report_start_failure(file, to_qstring(texts::file_does_not_exist));
        return false;
    }
    if (info.isFile() && info.isExecutable()) {
        QProcess process;
        process.setProgram(info.absoluteFilePath());
        process.setArguments(arguments);
        process.setWorkingDirectory(info.absolutePath());
        if (process.startDetached())
            return true;
        report_start_failure(file, process.errorString());
        return false;
    }
    // Documents, folders and files that are not executable go to the opener by their absolute
    // path.
    if (open_on_desktop(info.absoluteFilePath()))
        return true;
    report_start_failure(file, QString());
    return false;
}

int shell_open_and_wait(const QString &file, const QStringList &arguments, int timeout_ms)
{
    const QFileInfo info(file);
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(arguments);
    process.setWorkingDirectory(info.absolutePath());
    // The child's output goes to this process's own output; its input comes from the null device,
    // so it cannot wait on a terminal.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Checked only after the setup above; the executable bit is not checked here, so a start
    // failure is caught by waitForStarted.
    if (file.isEmpty() || !info.isFile()) {
        report_start_failure(file, to_qstring(texts::file_does_not_exist));
        return -1;
    }
    process.start();
    if (!process.waitForStarted()) {
        report_start_failure(file, process.errorString());
        return -1;
    }
    bool finished = false;
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A negative timeout becomes 0, so the timer ends the loop at the first chance.
        timer.start(qMax(timeout_ms, 0));
        // A process that has already ended is not waited on, because no finished signal would come
        // to end the loop.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        finished = process.state() == QProcess::NotRunning;
    } else {
        finished = process.waitForFinished(qMax(timeout_ms, 0));
    }
    if (!finished) {
        process.kill();
        // Waits up to 5 seconds after kill so that the process is reaped.
        process.waitForFinished(5000);
        ui().show_message(to_qstring(texts::shell_wait_timed_out).arg(QDir::toNativeSeparators(file)));
        return -1;
    }
    // A crash gives -1, whatever exit code the process had.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void wait_ms(int ms)
{
    // Without an application object the thread just sleeps; with one, events keep being processed
    // until the single-shot timer ends the loop.
    if (!QCoreApplication::instance()) {
        QThread::msleep(qMax(ms, 0));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(qMax(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace corvelo
