#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvelo {

// The encodings a word file of the program folder can come in.
enum class WordFileEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

// Text by byte-order mark (UTF-8, UTF-16 LE/BE), else Windows-1252.
QString decode_word_file(const QByteArray &bytes, WordFileEncoding *encoding = nullptr);
// The text in the encoding, with its byte-order mark when it has one.
QByteArray encode_word_file(const QString &text, WordFileEncoding encoding);
// Splits at CR LF, CR or LF; a line break at the very end adds no empty line.
QStringList split_word_file_lines(const QString &text);

// The bytes of one of the program's own word files, read only when it is a regular file (a
// link to one counts) of at most max_bytes, by bounded reads: a FIFO, a device or a folder is
// never read. A missing file gives true, no bytes and *found false; any other failure false
// and a sentence naming the file in *error.
bool read_word_file_bytes(const QString &path, qint64 max_bytes, QByteArray *bytes, bool *found,
                          QString *error);

// Reads a word file's lines (through read_word_file_bytes). False with a message in *error when it exists but cannot be
// read (or is larger than max_bytes); a missing file gives true, no lines and *found false.
bool read_word_file(const QString &path, QStringList *lines, WordFileEncoding *encoding,
                    bool *found, QString *error, qint64 max_bytes = 64 * 1024 * 1024);

// Writes the lines, each followed by CR LF, through a temporary file renamed over the old
// one, so a failed write leaves the old file whole.
bool write_word_file(const QString &path, const QStringList &lines, WordFileEncoding encoding,
                     QString *error);

} // namespace corvelo
