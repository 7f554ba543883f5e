#pragma once

#include <QByteArray>
#include <QString>

namespace corvelo {

// The program's ANSI code page, Windows-1252. Every byte has a character (the five bytes that
// the code page leaves free come back as the control characters of the same value, as on
// Windows); a character the code page lacks is written as "?" (one per code point).
QString decode_ansi(const QByteArray &bytes);
QByteArray encode_ansi(const QString &text);

} // namespace corvelo
