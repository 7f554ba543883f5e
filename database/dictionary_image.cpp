/*
 * Writes and reads the dictionary image format. build_dictionary_image folds, sorts and drops
 * repeated words in each section, encodes them with section_bytes into blocks of prefix-shared
 * words, then lays out a 24-byte header, one 32-byte directory entry per section and the sections,
 * with a checksum for each section and one for the directory. Readers go through read_directory,
 * which checks the header and directory and sets to zero the size of any entry pointing outside
 * the file. DictionaryImage does this on bytes held in memory, and DictionaryImageFile on bounded
 * reads of a file, keeping its directory after the first call. DictionarySection::from_bytes then
 * checks a section's checksum and block offsets before contains() and words() walk its blocks.
 */
#include "database/dictionary_image.h"
#include "foundation/fixed_text.h"

#include "database/dictionary_texts.h"
#include "database/sorted_word_list.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvelo {

namespace {

constexpr char magic[8] = {'C', 'V', 'D', 'I', 'C', 'I', 'M', 'G'};
constexpr quint32 format_version = 1;
// Header: the 8 magic bytes, then the version, the section count, the directory checksum and a
// zero word, each four bytes little-endian.
constexpr qsizetype header_bytes = 24;
// Directory entry: a key length byte and 15 key bytes padded with zeros, then the section's
// offset, size, word count and checksum.
constexpr qsizetype entry_bytes = 32;
constexpr qsizetype max_key_bytes = 15;
// The offset table has one entry per block of 32 words, so a lookup decodes at most 32 words after
// its binary search.
constexpr qsizetype block_words = 32;
// A word of 30 characters takes at most 120 bytes in UTF-8.
constexpr qsizetype max_word_bytes = 255;
// The header byte of a word after a block's first: shared bytes in the high half, the bytes
// that follow in the low half; a high half of 15 says that both come in the next two bytes.
constexpr unsigned escape = 15;
// The largest image read.
constexpr qint64 max_image_file_bytes = 512 * 1024 * 1024;

// Reads through memcpy so that an unaligned place in the bytes is allowed; every number in the
// image is little-endian.
quint32 get32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

void put32(QByteArray &out, quint32 v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&v), 4);
}

// Overwrites four bytes already in out, for places that are known only once later bytes have been
// appended.
void set32(QByteArray &out, qsizetype at, quint32 v)
{
    v = qToLittleEndian(v);
    std::memcpy(out.data() + at, &v, 4);
}

// A checksum of the bytes (damage, not tampering): eight bytes at a time, mixed by a
// multiplication.
quint32 checksum(const char *data, qsizetype size)
{
    // Seeding with the size keeps inputs that differ only by trailing zero bytes from summing
    // alike, since the tail below is padded with zeros.
    quint64 h = 0x6a09e667f3bcc908ull ^ quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ qFromLittleEndian(w)) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 31;
    }
    quint64 tail = 0;
    // The last 0 to 7 bytes go into a zeroed word, so a size that is a multiple of 8 still mixes
    // one all-zero tail.
    std::memcpy(&tail, data + i, std::size_t(size - i));
    h = (h ^ qFromLittleEndian(tail)) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
    // Folds the high half into the low to give 32 bits.
    return quint32(h ^ (h >> 32));
}

// Counts the leading bytes equal in both, at most the shorter size: "casa" and "casco" give 3.
qsizetype shared_prefix(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype k = 0;
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}

// Expects sorted, distinct keys of at most 255 bytes. Writes a block count, a table of one offset
// per block measured from the section's start, then the blocks; each block's first word is written
// whole after its length byte, so a reader can start at any block.
QByteArray section_bytes(const std::vector<QByteArray> &keys)
{
    // Rounds up: 33 words give 2 blocks, 32 give 1.
    const qsizetype blocks = (qsizetype(keys.size()) + block_words - 1) / block_words;
    QByteArray out;
    put32(out, quint32(blocks));
    // Makes room for the offset table, which is filled in as each block starts.
    out.resize(4 + 4 * blocks);
    for (qsizetype i = 0; i < qsizetype(keys.size()); ++i) {
        const QByteArray &k = keys[std::size_t(i)];
        if (i % block_words == 0) {
            set32(out, 4 + 4 * (i / block_words), quint32(out.size()));
            out.append(char(k.size()));
            out.append(k);
            continue;
        }
        const qsizetype shared = shared_prefix(keys[std::size_t(i - 1)], k);
        const qsizetype rest = k.size() - shared;
        // After "casa", "casco" shares 3 and adds 2, written as the byte 0x32 then "co"; a share
        // of 15 or more, or a remainder of 16 or more, takes the three-byte escape form.
        if (shared < qsizetype(escape) && rest < 16) {
            out.append(char((shared << 4) | rest));
        } else {
            out.append(char(escape << 4));
            out.append(char(shared));
            out.append(char(rest));
        }
        out.append(k.constData() + shared, rest);
    }
    return out;
}

} // namespace

// Sections with an empty key or one over 15 UTF-8 bytes are dropped, as are words whose folded key
// is empty or over 255 bytes; a section left with no words is left out, so the directory can count
// fewer sections than were given.
QByteArray build_dictionary_image(const QList<DictionaryImageSection> &sections)
{
    struct Built {
        QByteArray key, bytes;
        quint32 words;
    };
    std::vector<Built> built;
    for (const DictionaryImageSection &s : sections) {
        const QByteArray key = s.key.toUtf8();
        if (key.isEmpty() || key.size() > max_key_bytes)
            continue;
        std::vector<QByteArray> keys;
        keys.reserve(std::size_t(s.words.size()));
        for (const QString &w : s.words) {
            const QByteArray k = folded_word_key(w.trimmed());
            if (!k.isEmpty() && k.size() <= max_word_bytes)
                keys.push_back(k);
        }
        // Sorting by bytes and dropping repeats is what the front coding and contains()'s binary
        // search need.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        if (!keys.empty())
            built.push_back({key, section_bytes(keys), quint32(keys.size())});
    }

    QByteArray out(magic, sizeof magic);
    put32(out, format_version);
    put32(out, quint32(built.size()));
    put32(out, 0); // the directory's checksum, below
    put32(out, 0);
    const qsizetype directory = out.size();
    // Sections follow the directory back to back: with two sections the first starts at 24 + 2 ×
    // 32 = 88.
    qsizetype offset = directory + entry_bytes * qsizetype(built.size());
    for (const Built &b : built) {
        QByteArray key = b.key;
        // Padding keeps each entry at 32 bytes; the length byte written before the key keeps its
        // real size.
        key.resize(max_key_bytes, '\0');
        out.append(char(b.key.size()));
        out.append(key);
        put32(out, quint32(offset));
        put32(out, quint32(b.bytes.size()));
        put32(out, b.words);
        put32(out, checksum(b.bytes.constData(), b.bytes.size()));
        offset += b.bytes.size();
    }
    // Taken once every entry is written, and stored over the zero put at byte 16 of the header.
    set32(out, 16, checksum(out.constData() + directory, out.size() - directory));
    for (const Built &b : built)
        out.append(b.bytes);
    return out;
}

namespace {

// Reads the header and directory at the start of an image of `file_size` bytes (`bytes` holds
// at least them, or less when the file is short); null, or what is wrong.
const char *read_directory(QByteArrayView bytes, qint64 file_size, QList<DictionaryImageEntry> *entries)
{
    entries->clear();
    if (bytes.size() < header_bytes || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        return texts::dictionary_image_not_image;
    const char *d = bytes.data();
    if (get32(d + 8) != format_version)
        return texts::dictionary_image_other_version;
    const quint32 count = get32(d + 12);
    // The count is checked against the bytes actually held before any entry is read, so a huge
    // count from a damaged header cannot lead to reads past the end.
    if (qint64(count) > (bytes.size() - header_bytes) / entry_bytes)
        return texts::dictionary_image_short;
    const qsizetype directory_size = qsizetype(count) * entry_bytes;
    if (checksum(d + header_bytes, directory_size) != get32(d + 16))
        return texts::dictionary_image_bad_directory;
    const qsizetype first_section = header_bytes + directory_size;
    entries->reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const char *e = d + header_bytes + qsizetype(i) * entry_bytes;
        const auto key_length = static_cast<unsigned char>(e[0]);
        DictionaryImageEntry entry;
        // The key is cut to 15 bytes whatever its length byte says.
        entry.key = QString::fromUtf8(e + 1, qMin<qsizetype>(key_length, max_key_bytes));
        entry.offset = get32(e + 16);
        entry.size = get32(e + 20);
        entry.words = get32(e + 24);
        entry.checksum = get32(e + 28);
        // A section outside the file is kept as damaged: no section is made of it.
        if (entry.offset < first_section || qint64(entry.offset) + entry.size > file_size)
            entry.size = 0;
        entries->append(entry);
    }
    return nullptr;
}

// Bytes [offset, offset + size) of a regular file (a link to one counts), by bounded reads;
// *file_size its size. False when it is no regular file, cannot be read or is shorter.
bool read_file_range(const QString &path, qint64 offset, qint64 size, QByteArray *bytes, qint64 *file_size)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // The kind is known before the file is opened: opening a FIFO waits for a writer.
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // fstat below checks the file actually opened, since the path may no longer name what stat
    // saw.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > max_image_file_bytes)
        return false;
    *file_size = st.st_size;
    // Clamps the request to what lies after offset; a range past the end gives zero bytes and
    // true, so callers compare the size they got.
    size = qMin<qint64>(size, qMax<qint64>(st.st_size - offset, 0));
    bytes->resize(qsizetype(size));
    qint64 total = 0;
    while (total < size) {
        // pread may return fewer bytes than asked; the loop retries an interrupted call and stops
        // at end of file or an error, keeping what was read.
        const ssize_t got = ::pread(fd, bytes->data() + total, std::size_t(size - total), off_t(offset + total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += got;
    }
    bytes->truncate(qsizetype(total));
    return true;
}

} // namespace

// The directory is checked with the held bytes as the whole file, so an entry reaching beyond them
// gets size 0 and is reported damaged by section() without failing open.
bool DictionaryImage::open(QByteArray bytes, QString *error)
{
    bytes_.clear();
    if (const char *why = read_directory(bytes, bytes.size(), &entries_)) {
        if (error)
            *error = to_qstring(why);
        entries_.clear();
        return false;
    }
    // The bytes are kept only once the check passes; on failure the image is left empty.
    bytes_ = std::move(bytes);
    return true;
}

// The section views bytes_, so it stays valid while this image is kept unchanged.
bool DictionaryImage::section(qsizetype i, DictionarySection *section) const
{
    *section = DictionarySection();
    if (i < 0 || i >= entries_.size())
        return false;
    const DictionaryImageEntry &e = entries_[i];
    return e.size > 0 && DictionarySection::from_bytes(bytes_.constData() + e.offset, e, section);
}

// The section views the local bytes, so its words are copied out before those bytes go.
QStringList DictionaryImageFile::words(const QString &key)
{
    QByteArray bytes;
    DictionarySection section;
    return this->section(key, &bytes, &section) ? section.words() : QStringList();
}

bool DictionaryImageFile::section(const QString &key, QByteArray *bytes, DictionarySection *section)
{
    *section = DictionarySection();
    bytes->clear();
    // The directory is read at most once per object, even when that read fails; a missing or
    // damaged directory leaves no entries, so every later call returns false without opening the
    // file.
    if (!directory_read_) {
        directory_read_ = true;
        QByteArray head;
        qint64 file_size = 0;
        // The header comes first to learn the count, which is checked against the file size before
        // the header and directory are read together.
        if (!read_file_range(path_, 0, header_bytes, &head, &file_size) || head.size() < header_bytes)
            return false;
        const qint64 count = get32(head.constData() + 12);
        if (count > (file_size - header_bytes) / entry_bytes
            || !read_file_range(path_, 0, header_bytes + count * entry_bytes, &head, &file_size)
            || read_directory(head, file_size, &entries_))
            entries_.clear();
    }
    // The first entry with the key is used; if it is damaged the search ends with false rather
    // than trying another.
    for (const DictionaryImageEntry &e : std::as_const(entries_)) {
        if (e.key != key)
            continue;
        qint64 file_size = 0;
        // A short read counts as damage, just as a failed checksum does.
        if (e.size == 0 || !read_file_range(path_, e.offset, e.size, bytes, &file_size) || bytes->size() != qsizetype(e.size)
            || !DictionarySection::from_bytes(bytes->constData(), e, section)) {
            bytes->clear();
            return false;
        }
        return true;
    }
    return false;
}

bool DictionarySection::from_bytes(const char *data, const DictionaryImageEntry &e, DictionarySection *section)
{
    *section = DictionarySection();
    if (e.size < 4 || e.words == 0 || checksum(data, e.size) != e.checksum)
        return false;
    // The block count must match the word count (70 words need 3 blocks), and the offset table
    // must fit inside the section.
    const qsizetype blocks = get32(data);
    if (blocks != (qsizetype(e.words) + block_words - 1) / block_words || 4 + 4 * blocks > qsizetype(e.size))
        return false;
    // Blocks in rising order, each holding at least its first word's length byte.
    qsizetype previous = 4 + 4 * blocks - 1;
    for (qsizetype b = 0; b < blocks; ++b) {
        const qsizetype at = get32(data + 4 + 4 * b);
        // Offsets must rise and stay inside the section, so each block holds at least its length
        // byte and every later read of an offset stays within bytes_.
        if (at <= previous || at >= qsizetype(e.size))
            return false;
        previous = at;
    }
    section->data_ = data;
    section->bytes_ = e.size;
    section->words_ = e.words;
    section->blocks_ = blocks;
    return true;
}

// Gives an empty view when the stated length runs past the section, which the binary search then
// treats as smaller than any key.
QByteArrayView DictionarySection::block_first_word(qsizetype block) const
{
    const qsizetype at = get32(data_ + 4 + 4 * block);
    const auto length = static_cast<unsigned char>(data_[at]);
    if (at + 1 + length > bytes_)
        return {};
    return QByteArrayView(data_ + at + 1, length);
}

template <typename Next>
bool DictionarySection::walk_block(qsizetype block, Next next) const
{
    // A block ends where the next one begins, and the last one at the section's end.
    const qsizetype end = block + 1 < blocks_ ? qsizetype(get32(data_ + 4 + 4 * (block + 1))) : bytes_;
    qsizetype at = get32(data_ + 4 + 4 * block);
    // Holds the current word, rebuilt in place: each later word keeps the first `shared` bytes and
    // overwrites the rest.
    char word[max_word_bytes + 1];
    qsizetype length = static_cast<unsigned char>(data_[at++]);
    if (at + length > end)
        return false;
    std::memcpy(word, data_ + at, std::size_t(length));
    at += length;
    // The last block holds the remainder: with 70 words, block 2 holds 6.
    const qsizetype count = qMin(block_words, words_ - block * block_words);
    for (qsizetype n = 0;; ++n) {
        // Stops when next says so or after the block's count of words, so bytes after the last
        // word are never decoded.
        if (!next(QByteArrayView(word, length)) || n + 1 == count)
            return true;
        if (at >= end)
            return false;
        const auto h = static_cast<unsigned char>(data_[at++]);
        qsizetype shared = h >> 4, rest = h & 15;
        if (unsigned(shared) == escape) {
            if (at + 2 > end)
                return false;
            shared = static_cast<unsigned char>(data_[at]);
            rest = static_cast<unsigned char>(data_[at + 1]);
            at += 2;
        }
        // A word cannot share more bytes than the one before it has, and the rebuilt word must fit
        // the buffer; both are checked before copying.
        if (shared > length || shared + rest > max_word_bytes || at + rest > end)
            return false;
        std::memcpy(word + shared, data_ + at, std::size_t(rest));
        at += rest;
        length = shared + rest;
    }
}

bool DictionarySection::contains(QByteArrayView key) const
{
    if (blocks_ == 0 || key.isEmpty())
        return false;
    // The last block whose first word is not after the key.
    qsizetype low = 0, high = blocks_;
    // Block low's first word is never after the key (block 0 is taken when every first word is),
    // and block high is after it or past the end.
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        if (block_first_word(mid).compare(key) <= 0)
            low = mid;
        else
            high = mid;
    }
    bool found = false;
    // Walks while the words are before the key; the first word not before it decides, since the
    // words are sorted. found stays false if the block's bytes run out.
    walk_block(low, [&](QByteArrayView word) {
        const int order = word.compare(key);
        found = order == 0;
        return order < 0;
    });
    return found;
}

QStringList DictionarySection::words(bool beyond_ascii_only) const
{
    QStringList out;
    if (!beyond_ascii_only)
        out.reserve(words_);
    // A damaged block ends only its own walk, after the words already decoded; the next block is
    // still read.
    for (qsizetype b = 0; b < blocks_; ++b)
        walk_block(b, [&](QByteArrayView word) {
            // Only bytes of multibyte UTF-8 characters have the high bit set, so this keeps the
            // words beyond ASCII.
            if (!beyond_ascii_only || std::any_of(word.begin(), word.end(), [](char c) { return c & 0x80; }))
                out << QString::fromUtf8(word);
            return true;
        });
    return out;
}

} // namespace corvelo
