#pragma once

// Small archives that the archive tests build themselves: zip through libzip, and RAR 4 with
// stored (uncompressed) entries written here, since no rar writer is packaged.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <zip.h>

namespace fixtures {

using Entries = QList<QPair<QByteArray, QByteArray>>; // stored name (UTF-8), content

inline bool write_zip(const QString &path, const Entries &entries, const char *password = nullptr)
{
    QFile::remove(path);
    int err = 0;
    zip_t *z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto &e : entries) {
        zip_source_t *s = zip_source_buffer(z, e.second.constData(), e.second.size(), 0);
        const zip_int64_t i = zip_file_add(z, e.first.constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
        if (password)
            zip_file_set_encryption(z, i, ZIP_EM_TRAD_PKWARE, password);
    }
    return zip_close(z) == 0;
}

// Plain bitwise CRC-32 (the zip and rar polynomial).
inline quint32 crc32_of(const QByteArray &data)
{
    quint32 c = 0xffffffffu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void put16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

inline void put32(QByteArray &b, quint32 v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// A RAR 4 block: its CRC is the low 16 bits of the CRC-32 of everything after the CRC field.
inline QByteArray rar_block(const QByteArray &after_crc)
{
    const quint32 crc = crc32_of(after_crc);
    QByteArray b;
    put16(b, crc & 0xffff);
    return b + after_crc;
}

// RAR 4 archive with stored entries; names are written as given (UTF-8 bytes).
inline QByteArray rar4_bytes(const Entries &entries)
{
    QByteArray out("Rar!\x1a\x07\x00", 7);
    QByteArray main;
    main.append(char(0x73));
    put16(main, 0);  // flags
    put16(main, 13); // header size
    put16(main, 0);
    put32(main, 0);
    out += rar_block(main);
    for (const auto &e : entries) {
        QByteArray h;
        h.append(char(0x74));
        put16(h, 0x8000); // long block: data follows
        put16(h, 32 + e.first.size());
        put32(h, e.second.size()); // packed size
        put32(h, e.second.size()); // unpacked size
        h.append(char(2));         // host OS: Windows
        put32(h, crc32_of(e.second));
        put32(h, (46u << 25) | (1u << 21) | (1u << 16)); // 2026-01-01 00:00 as a DOS time
        h.append(char(20));        // version needed: 2.0
        h.append(char(0x30));      // method: store
        put16(h, e.first.size());
        put32(h, 0x20);            // attributes: archive
        h += e.first;
        out += rar_block(h) + e.second;
    }
    QByteArray end;
    end.append(char(0x7b));
    put16(end, 0x4000);
    put16(end, 7);
    out += rar_block(end);
    return out;
}

inline bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace fixtures
