/*
 * Reads zip, RAR 4 and RAR 5 archives through libarchive behind the calls of the rar library. The
 * expected order is open, then read_header for each entry with skip or extract before the next
 * header, then close, which the destructor also does. header_read_ records that a header is
 * pending, so skip or extract without one gives bad_data. The linked functions each walk the
 * archive once from its start: archive_list collects file names with their places, and
 * extract_first extracts the first entry a predicate accepts.
 */
#include "subtitles/archive_reader.h"

#include <QStringDecoder>
#include <QStringList>
#include <archive.h>
#include <archive_entry.h>

namespace corvelo {

namespace {

// A name the archive gives in no known encoding: UTF-8 when the bytes are valid UTF-8,
// otherwise the DOS code page that zip and rar programs on Windows write (IBM 850).
QString decode_stored_name(const char *raw)
{
    // A null name yields an empty string.
    if (!raw)
        return {};
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString as_utf8 = utf8(bytes);
    // Valid UTF-8 is kept as it is; otherwise IBM850 is used, and windows-1252 only where no
    // IBM850 decoder exists.
    if (!utf8.hasError())
        return as_utf8;
    QStringDecoder oem("IBM850");
    if (oem.isValid())
        return oem(bytes);
    QStringDecoder ansi("windows-1252");
    return ansi(bytes);
}

} // namespace

ArchiveReader::ArchiveReader() = default;

ArchiveReader::~ArchiveReader()
{
    close();
}

int ArchiveReader::open(const QString &path, ArchiveOpenMode)
{
    // Reopening frees any earlier handle first, so one reader holds at most one archive; the mode
    // is not used.
    close();
    a_ = archive_read_new();
    if (!a_)
        return archive_result::open_failed;
    archive_read_support_format_zip(a_);
    archive_read_support_format_rar(a_);
    archive_read_support_format_rar5(a_);
    const QByteArray native = path.toLocal8Bit();
    // On failure the handle is freed and nulled, so is_open() is false while error_text() keeps
    // the reason.
    if (archive_read_open_filename(a_, native.constData(), 64 * 1024) != ARCHIVE_OK) {
        error_ = QString::fromLocal8Bit(archive_error_string(a_));
        archive_read_free(a_);
        a_ = nullptr;
        return archive_result::open_failed;
    }
    // No header is pending until read_header succeeds.
    header_read_ = false;
    return archive_result::ok;
}

int ArchiveReader::read_header(ArchiveHeader &header)
{
    if (!a_)
        return archive_result::open_failed;
    archive_entry *entry = nullptr;
    const int r = archive_read_next_header(a_, &entry);
    if (r == ARCHIVE_EOF)
        return archive_result::end_of_archive;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
        error_ = QString::fromLocal8Bit(archive_error_string(a_));
        // A format code of 0 means none was recognised, which is reported apart from damaged data.
        return archive_format(a_) == 0 ? archive_result::unknown_format : archive_result::bad_data;
    }
    header_read_ = true;
    // Name sources in order of trust: UTF-8, then wide characters, then raw bytes with a guessed
    // encoding.
    const char *utf8 = archive_entry_pathname_utf8(entry);
    if (utf8) {
        header.file_name = QString::fromUtf8(utf8);
    } else if (const wchar_t *w = archive_entry_pathname_w(entry)) {
        header.file_name = QString::fromWCharArray(w);
    } else {
        header.file_name = decode_stored_name(archive_entry_pathname(entry));
    }
    // The "\" form is what archive_extract_entry compares names against.
    header.file_name.replace(u'/', u'\\');
    header.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    // A directory is known by its type or by a trailing separator.
    header.is_directory = archive_entry_filetype(entry) == AE_IFDIR || header.file_name.endsWith(u'\\');
    header.is_encrypted = archive_entry_is_encrypted(entry);
    return archive_result::ok;
}

int ArchiveReader::skip()
{
    if (!a_ || !header_read_)
        return archive_result::bad_data;
    // Cleared before the call, so even a failed skip needs a new header before the next skip or
    // extract.
    header_read_ = false;
    return archive_read_data_skip(a_) == ARCHIVE_OK ? archive_result::ok : archive_result::bad_data;
}

int ArchiveReader::extract(QByteArray &data, qint64 max_bytes)
{
    data.clear();
    if (!a_ || !header_read_)
        return archive_result::bad_data;
    header_read_ = false;
    char buffer[64 * 1024];
    for (;;) {
        const la_ssize_t n = archive_read_data(a_, buffer, sizeof buffer);
        if (n == 0)
            return archive_result::ok;
        if (n < 0) {
            error_ = QString::fromLocal8Bit(archive_error_string(a_));
            data.clear();
            // The fragments match "Encrypted"/"encrypted" and "Passphrase"/"passphrase" in the
            // library's error text.
            return error_.contains(QLatin1String("ncrypt")) || error_.contains(QLatin1String("assphrase"))
                       ? archive_result::encrypted
                       : archive_result::bad_data;
        }
        // Checked before appending: with max_bytes 100, 80 bytes held and n 30, the result is
        // too_large with data cleared; a negative max_bytes means no limit.
        if (max_bytes >= 0 && data.size() + n > max_bytes) {
            data.clear();
            return archive_result::too_large;
        }
        data.append(buffer, n);
    }
}

void ArchiveReader::close()
{
    if (a_) {
        archive_read_free(a_);
        a_ = nullptr;
    }
    header_read_ = false;
}

// The implementations behind the forwarders of subtitles/archive_access.cpp.
namespace linked {

int archive_list(const QString &path, QStringList &names, QVector<int> *indices)
{
    names.clear();
    if (indices)
        indices->clear();
    ArchiveReader r;
    if (const int o = r.open(path, ArchiveOpenMode::List); o != archive_result::ok)
        return o;
    ArchiveHeader h;
    int res;
    // index counts every header, directories included, so it matches archive_extract_entry_at.
    for (int index = 0; (res = r.read_header(h)) == archive_result::ok; ++index) {
        if (!h.is_directory) {
            names << h.file_name;
            if (indices)
                indices->append(index);
        }
        if ((res = r.skip()) != archive_result::ok)
            break;
    }
    // Only reaching the archive's end counts as success; any other code leaves names and indices
    // empty.
    if (res == archive_result::end_of_archive)
        return archive_result::ok;
    names.clear();
    if (indices)
        indices->clear();
    return res;
}

namespace {

// Extracts the first file entry that `wanted` accepts (given its header and its place).
template <typename Wanted>
int extract_first(const QString &path, Wanted wanted, QByteArray &data, qint64 max_bytes)
{
    data.clear();
    ArchiveReader r;
    if (const int o = r.open(path, ArchiveOpenMode::Extract); o != archive_result::ok)
        return o;
    ArchiveHeader h;
    int res;
    for (int index = 0; (res = r.read_header(h)) == archive_result::ok; ++index) {
        if (!h.is_directory && wanted(h, index)) {
            // The encrypted flag and declared size are checked before any data is read; a size of
            // -1 passes here and extract enforces the limit.
            if (h.is_encrypted)
                return archive_result::encrypted;
            if (max_bytes >= 0 && h.size > max_bytes)
                return archive_result::too_large;
            return r.extract(data, max_bytes);
        }
        if ((res = r.skip()) != archive_result::ok)
            return res;
    }
    // No entry matched: this is end_of_archive or the error that stopped the walk, with data
    // empty.
    return res;
}

} // namespace

int archive_extract_entry(const QString &path, const QString &name, QByteArray &data, qint64 max_bytes)
{
    // With several entries of one name, the first is taken.
    return extract_first(path, [&](const ArchiveHeader &h, int) { return h.file_name == name; }, data, max_bytes);
}

int archive_extract_entry_at(const QString &path, int index, QByteArray &data, qint64 max_bytes)
{
    return extract_first(path, [&](const ArchiveHeader &, int i) { return i == index; }, data, max_bytes);
}

} // namespace linked

} // namespace corvelo
