/*
 * Reads and writes word files as lists of lines. A read goes from read_word_file_bytes through
 * decode_word_file, which picks the encoding from a byte-order mark and otherwise falls back to
 * ANSI, and then through split_word_file_lines. A write joins the lines with CR LF, encodes them
 * with encode_word_file and replaces the file. Handing the encoding a read reported back to
 * write_word_file keeps the file's encoding across an edit.
 */
#include "database/word_file.h"
#include "foundation/fixed_text.h"

#include "database/database_texts.h"
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace corvelo {

QString decode_word_file(const QByteArray &bytes, WordFileEncoding *encoding)
{
    WordFileEncoding enc = WordFileEncoding::Ansi;
    QByteArray body = bytes;
    QStringDecoder::Encoding codec = QStringDecoder::Utf8;
    bool unicode = true;
    // The byte-order mark is cut from the body, so the decoded text never begins with it. Bytes
    // with no mark go whole to decode_ansi.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        enc = WordFileEncoding::Utf8Bom;
        body = bytes.mid(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        enc = WordFileEncoding::Utf16LeBom;
        codec = QStringDecoder::Utf16LE;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        enc = WordFileEncoding::Utf16BeBom;
        codec = QStringDecoder::Utf16BE;
        body = bytes.mid(2);
    } else {
        unicode = false;
    }
    // The encoding is reported before any decoding, so even empty input reports Ansi.
    if (encoding)
        *encoding = enc;
    if (unicode) {
        QStringDecoder dec(codec, QStringDecoder::Flag::Stateless);
        return dec(body);
    }
    return decode_ansi(body);
}

QByteArray encode_word_file(const QString &text, WordFileEncoding encoding)
{
    switch (encoding) {
    case WordFileEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case WordFileEncoding::Utf16LeBom: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(enc(text));
    }
    case WordFileEncoding::Utf16BeBom: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(enc(text));
    }
    case WordFileEncoding::Ansi:
        break;
    }
    return encode_ansi(text);
}

QStringList split_word_file_lines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // CR LF counts as one break, so "a\r\nb" gives "a","b", but "a\r\rb" gives "a","","b".
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A break at the very end leaves start equal to n, so "a\n" gives only "a", and empty text
    // gives no lines.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool read_word_file_bytes(const QString &path, qint64 max_bytes, QByteArray *bytes, bool *found,
                          QString *error)
{
    FileRead read = read_regular_file(path, max_bytes);
    if (found)
        *found = read.failure != ReadFailure::Missing;
    *bytes = std::move(read.bytes);
    // A missing file is not an error; the caller sees it only through *found.
    if (read.ok() || read.failure == ReadFailure::Missing)
        return true;
    if (error)
        *error = read.reason;
    return false;
}

bool read_word_file(const QString &path, QStringList *lines, WordFileEncoding *encoding,
                    bool *found, QString *error, qint64 max_bytes)
{
    // The outputs are reset first, so a failed or missing read leaves no lines and Ansi.
    lines->clear();
    if (encoding)
        *encoding = WordFileEncoding::Ansi;
    QByteArray bytes;
    if (!read_word_file_bytes(path, max_bytes, &bytes, found, error))
        return false;
    *lines = split_word_file_lines(decode_word_file(bytes, encoding));
    return true;
}

bool write_word_file(const QString &path, const QStringList &lines, WordFileEncoding encoding,
                     QString *error)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        // The last line gets CR LF too; the split drops that final break, so reading back gives
        // the same lines.
        text += QStringLiteral("\r\n");
    }
    QString why;
    if (!write_file_replacing(path, encode_word_file(text, encoding), &why)) {
        if (error)
            *error = to_qstring(texts::file_write_failed).arg(path, why);
        return false;
    }
    return true;
}

} // namespace corvelo
