#include "foundation/ansi_codec.h"

#include <QHash>

namespace corvelo {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char16_t high_table[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byte_of(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (high_table[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

void decode_ansi_into(QByteArrayView bytes, QChar *out)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(high_table[b - 0x80]) : QChar(char16_t(b));
    }
}

QString decode_ansi(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decode_ansi_into(bytes, out.data());
    return out;
}

QByteArray encode_ansi(const QString &text)
{
    // Never more bytes than units: written in place, then cut to length.
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char *d = out.data();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            d[k++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            d[k++] = '?';
            ++i;
            continue;
        }
        const int b = byte_of(c);
        d[k++] = b < 0 ? '?' : char(b);
    }
    out.truncate(k);
    return out;
}

bool ansi_holds(const QString &text)
{
    for (QChar c : text)
        if (byte_of(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encode_ansi_or_marked_utf8(const QString &text)
{
    if (ansi_holds(text))
        return encode_ansi(text);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString decode_marked_utf8_or_ansi(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return decode_ansi(bytes);
    // Marks repeated by an editor are all passed over, so the text reads the same however
    // often it is written back with its one mark.
    QByteArrayView body(bytes);
    while (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    return QString::fromUtf8(body);
}

} // namespace corvelo
