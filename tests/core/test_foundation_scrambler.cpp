// The string scrambler: fixed vectors, round trips and damaged input.
#include "foundation/foundation_texts.h"
#include "foundation/scrambler.h"

#include <openssl/evp.h>

#include <QtTest>

using namespace corvelo;

namespace {

// The expected built-in pass phrase; at 14 bytes it zero-fills to a 128-bit key.
const QByteArray builtin("Cv7!pT2#qLm9xZ");

// AES-CBC of whole blocks with a zero vector, straight from OpenSSL.
QByteArray raw_aes_cbc_decrypt(const QByteArray &cipher_text, const QByteArray &key, const EVP_CIPHER *cipher)
{
    // A reference decryption built straight on OpenSSL with a zero vector, so the format can be
    // checked without the scrambler's own decrypt.
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    const unsigned char iv[16] = {};
    // The buffer has room for the input plus one block for EVP_DecryptUpdate and
    // EVP_DecryptFinal_ex; it is cut to the bytes they report.
    QByteArray out(cipher_text.size() + 16, '\0');
    int n = 0, m = 0;
    EVP_DecryptInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char *>(key.constData()), iv);
    // With padding off, OpenSSL skips the PKCS#7 check, which would reject the marker plus zero
    // fill, and returns the last block as it is.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n,
                      reinterpret_cast<const unsigned char *>(cipher_text.constData()), int(cipher_text.size()));
    EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(n + m);
    return out;
}

// The cipher text inside a scrambled text, undoing the text steps by hand.
QByteArray cipher_text_of(QByteArray scrambled)
{
    // Scrambled text is Base64 with "=", "/" and "+" mapped to ".", "!" and "?", then reversed.
    // Undoing reverses first, so "..c!b?a" becomes "a+b/c==" before decoding.
    std::reverse(scrambled.begin(), scrambled.end());
    scrambled.replace('.', '=').replace('!', '/').replace('?', '+');
    return QByteArray::fromBase64(scrambled);
}

} // namespace

class TestFoundationScrambler : public QObject {
    Q_OBJECT
private slots:
    // Stored outputs checked both ways, so any change to key building, marker, padding or text
    // mapping shows here. The 17- and 35-byte phrases pick 192- and 256-bit keys.
    void fixed_vectors_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("pass_phrase");
        QTest::addColumn<QByteArray>("scrambled");
        // Even empty data gives one block: the 9-byte marker zero-fills to 16 bytes, which is 24
        // Base64 characters ending in "==", shown as leading "..".
        QTest::newRow("empty data") << QByteArray() << builtin << QByteArray("..gyZpMapvefKB9odXFRMNe!");
        QTest::newRow("message") << QByteArray("Palavras brasileiras:") << builtin
                                 << QByteArray(".oPuRUVv5T4!uSGiM?jcbzjJ3rz6YJEyGQznH8sZUc2z");
        QTest::newRow("empty pass phrase") << QByteArray("legenda.srt") << QByteArray()
                                           << QByteArray(".g7cQ?sf0m!9VcpIJ2LvhUvxGbyS32NGy6AkGhffj7ac");
        QTest::newRow("192-bit key") << QByteArray("abc") << QByteArray("0123456789abcdefg")
                                     << QByteArray("..Q7rhukBPFI8Ua8yihSrTo0");
        QTest::newRow("256-bit key") << QByteArray("abc") << QByteArray("0123456789abcdefghijklmnopqrstuvwxy")
                                     << QByteArray("..AKB!ns6drTn68c!xOd92TD");
    }
    void fixed_vectors()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, pass_phrase);
        QFETCH(QByteArray, scrambled);
        QCOMPARE(encrypt_string(data, pass_phrase), scrambled);
        QCOMPARE(decrypt_string(scrambled, pass_phrase), data);
    }

    void default_pass_phrase_is_the_builtin_one()
    {
        QCOMPARE(default_pass_phrase(), builtin);
        QCOMPARE(default_pass_phrase().size(), 14);
        // The marker length that the block-count arithmetic in the length rows depends on.
        QCOMPARE(qstrlen(texts::integrity_marker), size_t(9));
        QCOMPARE(encrypt_string("x"), encrypt_string("x", builtin));
        // The QString encoders use the built-in phrase when none is given.
        QCOMPARE(encode_scrambled_text(u"Olá"_qs), u"..wv1f9gsd9VoCyvlyvqATNH"_qs);
        QCOMPARE(decode_scrambled_text(u"..wv1f9gsd9VoCyvlyvqATNH"_qs), u"Olá"_qs);
    }

    void the_format_is_standard_aes_cbc()
    {
        // Key: the pass phrase zero-filled; its length picks the key size. The plain data ends
        // with the marker and zero fill.
        struct Case {
            QByteArray phrase;
            const EVP_CIPHER *cipher;
            int key_size;
        } cases[] = {
            {builtin, EVP_aes_128_cbc(), 16},
            {QByteArray("0123456789abcdefg"), EVP_aes_192_cbc(), 24},
            {QByteArray("0123456789abcdefghijklmnopqrstuvwxy"), EVP_aes_256_cbc(), 32},
        };
        for (const Case &c : cases) {
            QByteArray key = c.phrase;
            // Zero-fills a short phrase to the key size and cuts a longer one; the 35-byte phrase
            // keeps its first 32 bytes.
            key.resize(c.key_size, '\0');
            const QByteArray plain = raw_aes_cbc_decrypt(cipher_text_of(encrypt_string("abc", c.phrase)), key, c.cipher);
            QByteArray expected = QByteArray("abc") + texts::integrity_marker;
            // "abc" plus the 9-byte marker is 12 bytes, zero-filled to the 16-byte block.
            expected.resize(16, '\0');
            QCOMPARE(plain, expected);
        }
    }

    // The plain length is bytes + 9, rounded up to a multiple of 16, and Base64 gives 4 characters
    // per 3 bytes. Leftover "=" padding shows as leading dots. For 8 bytes, 17 rounds to 32 bytes,
    // giving 44 characters and one dot. For 24 bytes, 33 rounds to 48 bytes, giving 64 characters
    // and no dot.
    void lengths_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("0") << 0 << 24 << QByteArray("..");
        QTest::newRow("7") << 7 << 24 << QByteArray("..");
        QTest::newRow("8") << 8 << 44 << QByteArray(".");
        QTest::newRow("23") << 23 << 44 << QByteArray(".");
        QTest::newRow("24") << 24 << 64 << QByteArray();
        QTest::newRow("40") << 40 << 88 << QByteArray("..");
        QTest::newRow("56") << 56 << 108 << QByteArray(".");
        QTest::newRow("72") << 72 << 128 << QByteArray();
    }
    void lengths()
    {
        QFETCH(int, bytes);
        QFETCH(int, length);
        QFETCH(QByteArray, start);
        const QByteArray s = encrypt_string(QByteArray(bytes, 'x'));
        QCOMPARE(s.size(), length);
        QVERIFY(s.startsWith(start));
        // The padding dots are the only dots; the next character always carries data.
        QCOMPARE(s.at(start.size()) == '.', false);
        // After the dots, only the Base64 letters and digits and the "!" and "?" that replace "/"
        // and "+" may appear.
        for (char c : s.mid(start.size()))
            QVERIFY(QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?").contains(c));
    }

    void round_trips_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("pass_phrase");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QByteArray("Bom dia, Lisboa.") << builtin << QByteArray("Bom dia, Lisboa.");
        QTest::newRow("ansi bytes") << QByteArray("a\xE7\xE3o \x80") << builtin << QByteArray("a\xE7\xE3o \x80");
        QTest::newRow("exact block") << QByteArray(7, 'z') << builtin << QByteArray(7, 'z');
        QTest::newRow("long") << QByteArray(1000, 'q') << builtin << QByteArray(1000, 'q');
        // Zero bytes in the data survive. The marker follows the data, so the zero fill removed
        // after decryption lies beyond it.
        QTest::newRow("zero bytes inside and at the end") << QByteArray("a\0b\0\0", 5) << builtin
                                                          << QByteArray("a\0b\0\0", 5);
        // Decryption collapses each run of apostrophes to one, so these rows expect less than they
        // put in.
        QTest::newRow("doubled apostrophe") << QByteArray("it''s") << builtin << QByteArray("it's");
        QTest::newRow("run of apostrophes") << QByteArray("a'''b") << builtin << QByteArray("a'b");
        QTest::newRow("16-byte phrase") << QByteArray("x") << QByteArray(16, 'k') << QByteArray("x");
        QTest::newRow("24-byte phrase") << QByteArray("x") << QByteArray(24, 'k') << QByteArray("x");
        QTest::newRow("32-byte phrase") << QByteArray("x") << QByteArray(32, 'k') << QByteArray("x");
        // Only the first 32 bytes of this phrase count toward the key.
        QTest::newRow("100-byte phrase") << QByteArray("x") << QByteArray(100, 'k') << QByteArray("x");
    }
    void round_trips()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, pass_phrase);
        QFETCH(QByteArray, expected);
        const QByteArray s = encrypt_string(data, pass_phrase);
        QCOMPARE(encrypt_string(data, pass_phrase), s); // no salt, no random vector
        QCOMPARE(decrypt_string(s, pass_phrase), expected);
    }

    void key_sizes()
    {
        // Only the first 32 bytes of a long pass phrase count.
        const QByteArray forty("0123456789abcdefghijklmnopqrstuvwxyzABCD");
        QCOMPARE(encrypt_string("dados", forty), encrypt_string("dados", forty.left(32)));
        // A 17th byte changes the key size, not just the key.
        QVERIFY(encrypt_string("dados", QByteArray(17, 'k')) != encrypt_string("dados", QByteArray(16, 'k')));
        QVERIFY(encrypt_string("dados", QByteArray(25, 'k')) != encrypt_string("dados", QByteArray(24, 'k')));
        // Zero fill: a phrase and the same phrase with a zero byte make the same key (128 bits).
        QCOMPARE(encrypt_string("dados", QByteArray("abc")), encrypt_string("dados", QByteArray("abc\0", 4)));
    }

    // Every damaged or foreign input must give an empty result from both decoders, never partial
    // text.
    void bad_input_data()
    {
        // A real scrambled text under the built-in phrase, used as the base for the damaged rows.
        const QByteArray good = encrypt_string("Palavras brasileiras:");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::addColumn<QByteArray>("pass_phrase");
        QTest::newRow("empty") << QByteArray() << builtin;
        // The phrase differs from the built-in one only in its last byte.
        QTest::newRow("wrong pass phrase") << good << QByteArray("Cv7!pT2#qLm9xY");
        QTest::newRow("empty pass phrase") << good << QByteArray();
        QTest::newRow("last character cut") << good.left(good.size() - 1) << builtin;
        // (its first character is the padding dot; the next one carries data)
        QTest::newRow("first two characters cut") << good.mid(2) << builtin;
        // Drops the first 24 characters.
        QTest::newRow("one block cut") << good.mid(24) << builtin;
        QTest::newRow("one character changed") << QByteArray(good).replace(10, 1, good.at(10) == 'A' ? "B" : "A")
                                               << builtin;
        QTest::newRow("not base64") << QByteArray("%%%% not scrambled %%%%") << builtin;
        QTest::newRow("spaces inside") << QByteArray(good).insert(8, "  ") << builtin;
        QTest::newRow("plain text") << QByteArray("Palavras brasileiras:") << builtin;
        QTest::newRow("high bytes") << QByteArray("\xFF\xFE\x80\x00\x01", 5) << builtin;
        QTest::newRow("only dots") << QByteArray("....") << builtin;
        QTest::newRow("16 bytes of zeros") << QByteArray("..AAAAAAAAAAAAAAAAAAAAAA") << builtin;
    }
    void bad_input()
    {
        QFETCH(QByteArray, scrambled);
        QFETCH(QByteArray, pass_phrase);
        QCOMPARE(decrypt_string(scrambled, pass_phrase), QByteArray());
        QCOMPARE(decode_scrambled_text(QString::fromLatin1(scrambled), pass_phrase), QString());
    }

    void text_round_trip_through_ansi()
    {
        // Curly quotes, the en dash and the ellipsis pass through the ANSI round trip unchanged.
        const QString text = u"Pôr-do-sol “já” – ação…"_qs;
        QCOMPARE(decode_scrambled_text(encode_scrambled_text(text)), text);
        // A character the code page lacks comes back as "?".
        QCOMPARE(decode_scrambled_text(encode_scrambled_text(u"a→b"_qs)), u"a?b"_qs);
        QCOMPARE(decode_scrambled_text(QString()), QString());
    }

    // pad_with_zeros rounds up to a whole number of blocks, and empty input still gets one full
    // block. strip_trailing_zeros removes only the final run of zeros.
    // collapse_doubled_apostrophes turns each run into one apostrophe.
    void helpers()
    {
        QCOMPARE(pad_with_zeros(QByteArray(), 16), QByteArray(16, '\0'));
        QCOMPARE(pad_with_zeros(QByteArray(16, 'a'), 16), QByteArray(16, 'a'));
        QCOMPARE(pad_with_zeros(QByteArray(17, 'a'), 16).size(), 32);
        QCOMPARE(pad_with_zeros(QByteArray("abc"), 32).size(), 32);
        QCOMPARE(reverse_string(u"ação"_qs), u"oãça"_qs);
        QCOMPARE(scramble_base64_text(u"a+b/c=="_qs), u"..c!b?a"_qs);
        QCOMPARE(unscramble_base64_text(u"..c!b?a"_qs), u"a+b/c=="_qs);
        QCOMPARE(strip_trailing_zeros(QByteArray("ab\0c\0\0", 6)), QByteArray("ab\0c", 4));
        QCOMPARE(strip_trailing_zeros(QByteArray(3, '\0')), QByteArray());
        QCOMPARE(collapse_doubled_apostrophes(u"''''x''"_qs), u"'x'"_qs);
    }
};

QTEST_GUILESS_MAIN(TestFoundationScrambler)
#include "test_foundation_scrambler.moc"
