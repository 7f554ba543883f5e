#pragma once

#include <QByteArray>
#include <QString>

namespace corvelo {

// The program's ANSI code page, Windows-1252. Every byte has a character (the five bytes that
// the code page leaves free come back as the control characters of the same value, as on
// Windows); a character the code page lacks is written as "?" (one per code point).
QString decode_ansi(const QByteArray &bytes);
// The same into out, which has room for one character a byte.
void decode_ansi_into(QByteArrayView bytes, QChar *out);
QByteArray encode_ansi(const QString &text);
// Every character of the text has a byte in the code page (encode_ansi loses nothing).
bool ansi_holds(const QString &text);
// The text in ANSI when the code page holds all of it, otherwise in UTF-8 after its
// byte-order mark; the decoder reads either back (a UTF-8 mark decides).
QByteArray encode_ansi_or_marked_utf8(const QString &text);
QString decode_marked_utf8_or_ansi(const QByteArray &bytes);

} // namespace corvelo
