#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

struct archive;

namespace corvelo {

// Reading zip and rar archives, in the roles of the rar library's calls: open for listing or
// extraction, read the next header, skip or extract the entry, close. Backed by libarchive,
// which reads zip, RAR 4 and RAR 5 alike.
enum class ArchiveOpenMode { List = 0, Extract = 1 };

// Results, as the rar library gives them: 0 is success, anything else ends a loop.
namespace archive_result {
inline constexpr int ok = 0;
inline constexpr int end_of_archive = 10;
inline constexpr int bad_data = 12;
inline constexpr int unknown_format = 13;
inline constexpr int open_failed = 15;
inline constexpr int too_large = 21;     // the entry is larger than the caller allows
inline constexpr int encrypted = 22;     // the entry needs a password
}

struct ArchiveHeader {
    QString file_name; // stored name, folders separated by "\"
    qint64 size = -1;  // -1 when the archive does not say
    bool is_directory = false;
    bool is_encrypted = false;
};

class ArchiveReader {
public:
    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // rar_open_archive: 0 when opened.
    int open(const QString &path, ArchiveOpenMode mode);
    // rar_read_header: the next entry's header.
    int read_header(ArchiveHeader &header);
    // rar_process_file with the skip operation.
    int skip();
    // rar_process_file with the extract operation, into memory. Stops with too_large as soon
    // as more than max_bytes would be read (max_bytes < 0: no limit).
    int extract(QByteArray &data, qint64 max_bytes);
    // rar_close_archive; also done by the destructor.
    void close();

    bool is_open() const { return a_ != nullptr; }
    const QString &error_text() const { return error_; }

private:
    ::archive *a_ = nullptr;
    bool header_read_ = false;
    QString error_;
};

// The stored names of an archive's entries (files only), "/" turned into "\"; empty on any
// error.
QStringList archive_entry_names(const QString &path);
// The same with the reason of a failure: ok, or the code that ended the listing (the
// archive could not be opened or is damaged). indices, when given, gets each name's place
// among the archive's headers (0 for the first), which tells apart entries of one name.
int archive_list(const QString &path, QStringList &names, QVector<int> *indices = nullptr);

// The bytes of the first entry whose stored name ("\" form) equals `name` exactly.
// Returns an archive_result code; data is filled only on ok.
int archive_extract_entry(const QString &path, const QString &name, QByteArray &data, qint64 max_bytes);
// The bytes of the entry at that place among the headers (as archive_list gives it).
int archive_extract_entry_at(const QString &path, int index, QByteArray &data, qint64 max_bytes);

// Entry names are decoded as UTF-8 where the archive does not say otherwise: call once at
// start-up, before any archive is read.
void prepare_archive_locale();

} // namespace corvelo
