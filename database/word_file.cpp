#include "database/word_file.h"

#include "database/database_texts.h"
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvelo {

QString decode_word_file(const QByteArray &bytes, WordFileEncoding *encoding)
{
    WordFileEncoding enc = WordFileEncoding::Ansi;
    QByteArray body = bytes;
    QStringDecoder::Encoding codec = QStringDecoder::Utf8;
    bool unicode = true;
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
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool read_word_file_bytes(const QString &path, qint64 max_bytes, QByteArray *bytes, bool *found,
                          QString *error)
{
    bytes->clear();
    if (found)
        *found = true;
    const QByteArray name = QFile::encodeName(path);
    auto fail = [&](const QString &why) {
        if (error)
            *error = QString::fromUtf16(texts::file_read_failed).arg(path, why);
        return false;
    };
    // The kind is known before the file is opened: opening a FIFO waits for a writer.
    struct stat st {};
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        if (path.isEmpty() || errno == ENOENT || errno == ENOTDIR) {
            if (found)
                *found = false;
            return true;
        }
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(st.st_mode))
        return fail(QString::fromUtf16(texts::file_not_regular));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail(QString::fromUtf16(texts::file_not_regular));
    if (st.st_size > max_bytes) {
        if (error)
            *error = QString::fromUtf16(texts::file_too_large).arg(path);
        return false;
    }
    // One byte past the cap at most, whatever size the file system gave.
    bytes->resize(qsizetype(st.st_size) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == bytes->size()) {
            if (total > max_bytes)
                break;
            bytes->resize(qsizetype(qMin<qint64>(max_bytes + 1, total * 2 + 4096)));
        }
        const ssize_t got = ::read(fd, bytes->data() + total, std::size_t(bytes->size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0)
            break;
        total += got;
    }
    if (total > max_bytes) {
        bytes->clear();
        if (error)
            *error = QString::fromUtf16(texts::file_too_large).arg(path);
        return false;
    }
    bytes->truncate(qsizetype(total));
    return true;
}

bool read_word_file(const QString &path, QStringList *lines, WordFileEncoding *encoding,
                    bool *found, QString *error, qint64 max_bytes)
{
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
        text += QStringLiteral("\r\n");
    }
    QString why;
    if (!write_file_replacing(path, encode_word_file(text, encoding), &why)) {
        if (error)
            *error = QString::fromUtf16(texts::file_write_failed).arg(path, why);
        return false;
    }
    return true;
}

} // namespace corvelo
