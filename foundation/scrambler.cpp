/*
 * Turns text into the scrambled form and back. encrypt_string appends the fixed marker, zero-fills
 * to whole 16-byte blocks, runs aes_cbc and base64 and hands the result to scramble_base64_text.
 * decrypt_string walks the same path backwards and accepts the data only when the marker ends it.
 * The text variants wrap both in ANSI conversion, and the padded key copy and the decrypted buffer
 * are wiped after use.
 */
#include "foundation/scrambler.h"

#include "foundation/ansi_codec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace corvelo {

namespace {

// Deleter for the unique_ptr below, so the cipher context is freed on every return path, a failed
// initialisation included.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// AES-CBC over whole blocks, no padding; "" when OpenSSL fails.
QByteArray aes_cbc(const QByteArray &input, const QByteArray &pass_phrase, bool encrypt)
{
    if (input.isEmpty() || input.size() % 16 != 0)
        return QByteArray();
    // The key buffer is at least 32 bytes, so the chosen AES variant reads only its first 16, 24
    // or 32; a 40-byte phrase, for instance, is padded to 64 and AES-256 uses its first 32 bytes.
    QByteArray key = pad_with_zeros(pass_phrase, 32);
    const EVP_CIPHER *cipher = pass_phrase.size() <= 16   ? EVP_aes_128_cbc()
                               : pass_phrase.size() <= 24 ? EVP_aes_192_cbc()
                                                          : EVP_aes_256_cbc();
    const unsigned char iv[16] = {};
    // OpenSSL may write up to one block more than the input, so the buffer gets that room; with
    // padding off nothing extra is written and the truncate below drops the spare block.
    QByteArray out(input.size() + 16, '\0');
    int written = 0;
    int final_written = 0;
    bool ok = false;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (ctx &&
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr,
                          reinterpret_cast<const unsigned char *>(key.constData()), iv, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
        EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                         reinterpret_cast<const unsigned char *>(input.constData()), int(input.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &final_written) == 1)
        ok = true;
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (!ok)
        return QByteArray();
    out.truncate(written + final_written);
    return out;
}

QByteArray marker()
{
    return QByteArray(texts::integrity_marker);
}

} // namespace

QByteArray pad_with_zeros(const QByteArray &bytes, int block)
{
    if (block <= 0)
        return bytes;
    // Rounds up to the next multiple of block: 17 bytes with block 16 become 32, 16 stay 16, and
    // empty input still gets one whole block.
    const qsizetype size = bytes.isEmpty() ? block : (bytes.size() + block - 1) / block * block;
    QByteArray out = bytes;
    out.append(size - bytes.size(), '\0');
    return out;
}

QString reverse_string(const QString &text)
{
    QString out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

QString scramble_base64_text(const QString &text)
{
    QString out = reverse_string(text);
    // The swap works per character, so doing it after the reversal gives the same as doing it
    // before; "QUJD==" becomes "..DJUQ".
    for (QChar &c : out) {
        if (c == u'=')
            c = u'.';
        else if (c == u'/')
            c = u'!';
        else if (c == u'+')
            c = u'?';
    }
    return out;
}

QString unscramble_base64_text(const QString &text)
{
    QString out = reverse_string(text);
    for (QChar &c : out) {
        if (c == u'.')
            c = u'=';
        else if (c == u'!')
            c = u'/';
        else if (c == u'?')
            c = u'+';
    }
    return out;
}

QByteArray strip_trailing_zeros(const QByteArray &bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == '\0')
        --n;
    return bytes.left(n);
}

QString collapse_doubled_apostrophes(const QString &text)
{
    QString out = text;
    // One replace pass halves a run rather than ending it ("''''" gives "''"), so it repeats until
    // no pair is left.
    while (out.contains(QLatin1String("''")))
        out.replace(QLatin1String("''"), QLatin1String("'"));
    return out;
}

QByteArray encrypt_string(const QByteArray &data, const QByteArray &pass_phrase)
{
    // The marker goes before the zero fill, so after decryption stripping the fill brings the
    // marker back to the end.
    const QByteArray cipher_text = aes_cbc(pad_with_zeros(data + marker(), 16), pass_phrase, true);
    return scramble_base64_text(QString::fromLatin1(cipher_text.toBase64())).toLatin1();
}

QByteArray decrypt_string(const QByteArray &scrambled, const QByteArray &pass_phrase)
{
    if (scrambled.isEmpty())
        return QByteArray();
    const QByteArray base64 = unscramble_base64_text(QString::fromLatin1(scrambled)).toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not valid base64 is refused here; decoded bytes that are not whole blocks make
    // aes_cbc return "", which then fails the marker test.
    if (!decoded)
        return QByteArray();
    QByteArray plain = aes_cbc(*decoded, pass_phrase, false);
    const QByteArray data = strip_trailing_zeros(plain);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    const QByteArray mark = marker();
    if (!data.endsWith(mark))
        return QByteArray();
    return encode_ansi(collapse_doubled_apostrophes(decode_ansi(data.left(data.size() - mark.size()))));
}

QString decode_scrambled_text(const QString &text, const QByteArray &pass_phrase)
{
    if (text.isEmpty())
        return QString();
    return decode_ansi(decrypt_string(encode_ansi(text), pass_phrase));
}

QString encode_scrambled_text(const QString &text, const QByteArray &pass_phrase)
{
    return QString::fromLatin1(encrypt_string(encode_ansi(text), pass_phrase));
}

} // namespace corvelo
