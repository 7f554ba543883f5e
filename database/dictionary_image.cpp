#include "database/dictionary_image.h"

#include "database/dictionary_texts.h"
#include "database/sorted_word_list.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvelo {

namespace {

constexpr char magic[8] = {'C', 'V', 'D', 'I', 'C', 'I', 'M', 'G'};
constexpr quint32 format_version = 1;
constexpr qsizetype header_bytes = 24;
constexpr qsizetype entry_bytes = 32;
constexpr qsizetype max_key_bytes = 15;
constexpr qsizetype block_words = 32;
// A word of 30 characters takes at most 120 bytes in UTF-8.
constexpr qsizetype max_word_bytes = 255;
// The header byte of a word after a block's first: shared bytes in the high half, the bytes
// that follow in the low half; a high half of 15 says that both come in the next two bytes.
constexpr unsigned escape = 15;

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

void set32(QByteArray &out, qsizetype at, quint32 v)
{
    v = qToLittleEndian(v);
    std::memcpy(out.data() + at, &v, 4);
}

// A checksum of the bytes (damage, not tampering): eight bytes at a time, mixed by a
// multiplication.
quint32 checksum(const char *data, qsizetype size)
{
    quint64 h = 0x6a09e667f3bcc908ull ^ quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ qFromLittleEndian(w)) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 31;
    }
    quint64 tail = 0;
    std::memcpy(&tail, data + i, std::size_t(size - i));
    h = (h ^ qFromLittleEndian(tail)) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
    return quint32(h ^ (h >> 32));
}

qsizetype shared_prefix(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype k = 0;
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}

QByteArray section_bytes(const std::vector<QByteArray> &keys)
{
    const qsizetype blocks = (qsizetype(keys.size()) + block_words - 1) / block_words;
    QByteArray out;
    put32(out, quint32(blocks));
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
    qsizetype offset = directory + entry_bytes * qsizetype(built.size());
    for (const Built &b : built) {
        QByteArray key = b.key;
        key.resize(max_key_bytes, '\0');
        out.append(char(b.key.size()));
        out.append(key);
        put32(out, quint32(offset));
        put32(out, quint32(b.bytes.size()));
        put32(out, b.words);
        put32(out, checksum(b.bytes.constData(), b.bytes.size()));
        offset += b.bytes.size();
    }
    set32(out, 16, checksum(out.constData() + directory, out.size() - directory));
    for (const Built &b : built)
        out.append(b.bytes);
    return out;
}

bool DictionaryImage::open(QByteArray bytes, QString *error)
{
    entries_.clear();
    bytes_.clear();
    auto fail = [&](const char16_t *why) {
        if (error)
            *error = QString::fromUtf16(why);
        entries_.clear();
        return false;
    };
    if (bytes.size() < header_bytes || std::memcmp(bytes.constData(), magic, sizeof magic) != 0)
        return fail(texts::dictionary_image_not_image);
    const char *d = bytes.constData();
    if (get32(d + 8) != format_version)
        return fail(texts::dictionary_image_other_version);
    const quint32 count = get32(d + 12);
    if (qint64(count) > (bytes.size() - header_bytes) / entry_bytes)
        return fail(texts::dictionary_image_short);
    const qsizetype directory_size = qsizetype(count) * entry_bytes;
    if (checksum(d + header_bytes, directory_size) != get32(d + 16))
        return fail(texts::dictionary_image_bad_directory);
    const qsizetype first_section = header_bytes + directory_size;
    entries_.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const char *e = d + header_bytes + qsizetype(i) * entry_bytes;
        const auto key_length = static_cast<unsigned char>(e[0]);
        Entry entry;
        entry.key = QString::fromUtf8(e + 1, qMin<qsizetype>(key_length, max_key_bytes));
        entry.offset = get32(e + 16);
        entry.size = get32(e + 20);
        entry.words = get32(e + 24);
        entry.checksum = get32(e + 28);
        // A section outside the file is kept as damaged: section() refuses it.
        if (entry.offset < first_section || qint64(entry.offset) + entry.size > bytes.size())
            entry.size = 0;
        entries_.append(entry);
    }
    bytes_ = std::move(bytes);
    return true;
}

bool DictionaryImage::section(qsizetype i, DictionarySection *section) const
{
    *section = DictionarySection();
    if (i < 0 || i >= entries_.size())
        return false;
    const Entry &e = entries_[i];
    if (e.size < 4 || e.words == 0)
        return false;
    const char *data = bytes_.constData() + e.offset;
    if (checksum(data, e.size) != e.checksum)
        return false;
    const qsizetype blocks = get32(data);
    if (blocks != (qsizetype(e.words) + block_words - 1) / block_words || 4 + 4 * blocks > qsizetype(e.size))
        return false;
    // Blocks in rising order, each holding at least its first word's length byte.
    qsizetype previous = 4 + 4 * blocks - 1;
    for (qsizetype b = 0; b < blocks; ++b) {
        const qsizetype at = get32(data + 4 + 4 * b);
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

QByteArrayView DictionarySection::block_first_word(qsizetype block) const
{
    const qsizetype at = get32(data_ + 4 + 4 * block);
    const auto length = static_cast<unsigned char>(data_[at]);
    if (at + 1 + length > bytes_)
        return {};
    return QByteArrayView(data_ + at + 1, length);
}

bool DictionarySection::block_holds(qsizetype block, QByteArrayView key) const
{
    const qsizetype end = block + 1 < blocks_ ? qsizetype(get32(data_ + 4 + 4 * (block + 1))) : bytes_;
    qsizetype at = get32(data_ + 4 + 4 * block);
    char word[max_word_bytes + 1];
    qsizetype length = static_cast<unsigned char>(data_[at++]);
    if (at + length > end)
        return false;
    std::memcpy(word, data_ + at, std::size_t(length));
    at += length;
    const qsizetype count = qMin(block_words, words_ - block * block_words);
    for (qsizetype n = 0;; ++n) {
        const int order = QByteArrayView(word, length).compare(key);
        if (order == 0)
            return true;
        if (order > 0 || n + 1 == count || at >= end)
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
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        if (block_first_word(mid).compare(key) <= 0)
            low = mid;
        else
            high = mid;
    }
    return block_holds(low, key);
}

} // namespace corvelo
