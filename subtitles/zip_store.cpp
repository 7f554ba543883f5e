/*
 * Keeps text entries in zip archives under two layers of protection: each entry is encrypted with
 * traditional PKWARE under a password derived from its name, and its content first goes through
 * encrypt_string with a second key derived from that name and password. derive_entry_password
 * builds the 84-character password from two SHA-1 digests, and scramble_entry_name can hide the
 * stored name. Writing goes through zip_put_entry, which swaps the entry in one archive rewrite.
 * Reading finds the same stored name and undoes both layers in reverse order. Appending reads the
 * whole text, adds the line and stores it again.
 */
#include "subtitles/zip_store.h"

#include "foundation/ansi_codec.h"
#include "foundation/scrambler.h"
#include "foundation/text_routines.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <zip.h>

namespace corvelo {

QString md5_hex_utf8(const QString &text)
{
    // The text is hashed as its UTF-8 bytes. The hex digest is ASCII, so Latin-1 decoding gives
    // one character per byte.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString sha1_hex_utf8(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

namespace {

// The name reversed by characters; a surrogate pair keeps its two halves in order.
QString reversed_by_characters(const QString &s)
{
    QString out;
    out.reserve(s.size());
    // Walks back from the end. A low surrogate preceded by a high one is copied as a two-unit
    // slice, so the pair keeps its high-then-low order: "ab" gives "ba".
    for (qsizetype i = s.size(); i > 0;) {
        if (i >= 2 && s[i - 1].isLowSurrogate() && s[i - 2].isHighSurrogate()) {
            out += s.mid(i - 2, 2);
            i -= 2;
        } else {
            out += s[i - 1];
            --i;
        }
    }
    return out;
}

QChar substitute(QChar hex_digit, const EntryKeyConstants &k)
{
    // A lower-case hex digit maps to the letter at its index in substitution. With the built-in
    // set, '0' gives 'p' and 'a' (index 10) gives 't'. Any other character comes back unchanged.
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i)
        if (hex_digit == QLatin1Char(digits[i]))
            return QLatin1Char(k.substitution[i]);
    return hex_digit;
}

} // namespace

QString derive_entry_password(const QString &name, const EntryKeyConstants &k)
{
    // The product and difference are computed unsigned and then cast, so large lengths wrap
    // instead of overflowing. For a 5-character name: 5*7919-104729 = -65134, so the salt begins
    // "-65134".
    const qint32 n = qint32(name.size());
    // 32-bit signed arithmetic, wrapping as the original integer type does.
    const qint32 value = qint32(quint32(n) * quint32(k.multiplier) - quint32(k.subtracted));
    const QString salt = QString::number(value) + reversed_by_characters(name);
    const QString h1 = sha1_hex_utf8(name + salt);
    const QString h2 = sha1_hex_utf8(h1 + salt);
    QString out;
    out.reserve(84);
    // Each SHA-1 hex digest has 40 characters. Interleaving an h1 digit with a substituted h2
    // digit gives 80 characters.
    for (int i = 0; i < 40; ++i) {
        out += h1[i];
        out += substitute(h2[i], k);
    }
    // Each insertion counts in the string as it has grown so far. The built-in positions ascend,
    // so the letters end at indexes 6, 22, 40 and 65 of the 84 characters.
    for (int i = 0; i < 4; ++i)
        out.insert(k.positions[i] - 1, QLatin1Char(k.letters[i]));
    return out;
}

QString scramble_entry_name(const QString &name, const EntryKeyConstants &k)
{
    // Only the part before the last dot is encrypted; the extension, dot included, is kept as is.
    // "a.b.txt" splits into "a.b" and ".txt", and a name with no dot is encrypted whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString scrambled = QString::fromLatin1(encrypt_string(encode_ansi(base), QByteArray(k.entry_name_key)));
    const QString reversed = reverse_string(scrambled);
    QString escaped = url_encode(reversed);
    // With every dot of the encoded part escaped, the last dot of the stored name is always the
    // kept extension's.
    escaped.replace(u'.', QStringLiteral("%2E"));
    escaped.replace(u'!', QStringLiteral("%21"));
    escaped.replace(u'?', QStringLiteral("%3F"));
    return escaped + extension;
}

namespace detail {

bool zip_put_entry_from_source(const QString &zip_path, const QString &entry,
                               zip_source_t *(*make_source)(zip_t *, void *), void *source_arg,
                               const QString &password, QString *error)
{
    // The reason is written only when the caller passed somewhere to put it.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(zip_path).constData(), ZIP_CREATE, &code);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(why);
    }
    const QByteArray name = entry.toUtf8();
    // Without ZIP_FL_OVERWRITE, zip_file_add fails on a name that already exists, so an old entry
    // is deleted first.
    const zip_int64_t old = zip_name_locate(z, name.constData(), 0);
    if (old >= 0 && zip_delete(z, zip_uint64_t(old)) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(z));
        // zip_discard drops every pending change, leaving the file on disk untouched.
        zip_discard(z);
        return fail(why);
    }
    zip_source_t *src = make_source(z, source_arg);
    const zip_int64_t index = src ? zip_file_add(z, name.constData(), src, ZIP_FL_ENC_GUESS) : -1;
    if (index < 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(z));
        // A source that zip_file_add refused still belongs to the caller, so it is freed here.
        // Once added, the archive owns it.
        if (src)
            zip_source_free(src);
        zip_discard(z);
        return fail(why);
    }
    // The derived password holds only hex digits and ASCII letters, so its ANSI form is one byte
    // per character.
    const QByteArray pw = encode_ansi(password);
    if (zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, pw.constData()) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        return fail(why);
    }
    // zip_close writes a temporary file beside the archive and renames it over the old one
    // only when everything was written.
    if (zip_close(z) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        return fail(why);
    }
    return true;
}

} // namespace detail

// Replaces (or adds) one entry of a zip archive, encrypted with the traditional PKWARE
// encryption under the password; the archive is created when missing. The archive is
// rewritten beside the old one and replaces it only when the whole write succeeded, so a
// failed store leaves the earlier archive as it was. False on any error, with the reason.
static bool zip_put_entry(const QString &zip, const QString &entry, const QByteArray &content,
                          const QString &password, QString *error)
{
    // The lambda captures nothing, so it converts to the plain function pointer the helper takes.
    // The content reaches it through this struct passed as void*.
    struct Arg { const QByteArray *bytes; };
    Arg arg{&content};
    return detail::zip_put_entry_from_source(
        zip, entry,
        [](zip_t *z, void *a) -> zip_source_t * {
            const QByteArray &b = *static_cast<Arg *>(a)->bytes;
            // libzip reads the buffer at zip_close, while `content` is still alive.
            return zip_source_buffer(z, b.constData(), zip_uint64_t(b.size()), 0);
        },
        &arg, password, error);
}

namespace {

QString content_key_for(const QString &entry, const QString &zip_password, const EntryKeyConstants &k)
{
    // Mixing in the MD5 of the zip password makes the content key differ from the zip password.
    return derive_entry_password(entry + md5_hex_utf8(zip_password), k);
}

} // namespace

// The implementations behind the forwarders of subtitles/archive_access.cpp.
namespace linked {

bool zip_store_encrypted_text(const QString &archive, const QString &entry, const QString &text,
                              bool scramble_name, QString *error, const EntryKeyConstants &k)
{
    // Both keys come from the unscrambled entry name, so a read must pass the same name and the
    // same scramble flag.
    const QString zip_password = derive_entry_password(entry, k);
    const QString content_key = content_key_for(entry, zip_password, k);
    // ANSI as always, UTF-8 behind its mark when the text holds a character ANSI lacks.
    const QByteArray content = encrypt_string(encode_ansi_or_marked_utf8(text), encode_ansi(content_key));
    const QString stored = scramble_name ? scramble_entry_name(entry, k) : entry;
    return zip_put_entry(archive, stored, content, zip_password, error);
}

QString zip_read_encrypted_text(const QString &archive, const QString &entry, bool scramble_name,
                                const EntryKeyConstants &k)
{
    if (!QFile::exists(archive))
        return {};
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!z)
        return {};
    const QString zip_password = derive_entry_password(entry, k);
    const QString stored = scramble_name ? scramble_entry_name(entry, k) : entry;
    QByteArray content;
    const zip_int64_t index = zip_name_locate(z, stored.toUtf8().constData(), 0);
    if (index >= 0) {
        const QByteArray pw = encode_ansi(zip_password);
        zip_file_t *f = zip_fopen_index_encrypted(z, zip_uint64_t(index), 0, pw.constData());
        if (f) {
            // Read in 64 KiB chunks into a stack buffer until zip_fread returns 0 (end) or a
            // negative count (error).
            char buffer[1 << 16];
            zip_int64_t n;
            bool ok = true;
            while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
                content.append(buffer, qsizetype(n));
            if (n < 0)
                ok = false;
            if (zip_fclose(f) != 0)
                ok = false; // a wrong password shows here, as a CRC error
            if (!ok)
                content.clear();
        }
    }
    zip_discard(z);
    // An empty result stands for a missing entry, an open failure, a read error or a bad CRC. An
    // entry that truly holds no bytes also reads as "".
    if (content.isEmpty())
        return {};
    const QString content_key = content_key_for(entry, zip_password, k);
    return decode_marked_utf8_or_ansi(decrypt_string(content, encode_ansi(content_key)));
}

bool zip_append_encrypted_line(const QString &archive, const QString &entry, const QString &line,
                               bool scramble_name, QString *error, const EntryKeyConstants &k)
{
    QStringList lines;
    if (QFile::exists(archive)) {
        // A read that fails yields "", so the entry is then rewritten holding only the new line.
        QString text = linked::zip_read_encrypted_text(archive, entry, scramble_name, k);
        // Line ends are made LF and one trailing LF is dropped, so the rejoined text gains no
        // blank line. For example, "a\r\nb\r\n" plus "c" becomes "a\r\nb\r\nc\r\n".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        if (text.endsWith(u'\n'))
            text.chop(1);
        if (!text.isEmpty())
            lines = text.split(u'\n');
    }
    lines << line;
    return linked::zip_store_encrypted_text(archive, entry, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                    scramble_name, error, k);
}

bool zip_archive_opens(const QString &zip_path)
{
    int code = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency on open, so a damaged archive
    // fails here instead of on a later read.
    zip_t *z = zip_open(QFile::encodeName(zip_path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        return false;
    zip_discard(z);
    return true;
}

} // namespace linked

} // namespace corvelo
