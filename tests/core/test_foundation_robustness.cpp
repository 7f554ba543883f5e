// Outside data of any shape through the routines that take it: no crash, no read out of
// bounds (run under the sanitizers too), the failure values where the input is not valid.
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/foundation_texts.h"
#include "foundation/scan_text.h"
#include "foundation/scrambler.h"
#include "foundation/text_routines.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

// Bytes drawn mostly from the interesting ones: punctuation, markup, lead bytes.
QByteArray random_bytes(QRandomGenerator &rng, int max_len)
{
    static const char chars[] = "<>{}/\\|-'\".,:;!?()[]% aAzZqQ09iby\t\r\n\x80\x99\xC3\xA1\xE2\xEF\xBB\xBF\xFF\xFE\0";
    static const QByteArray pool(chars, sizeof(chars) - 1); // the last zero byte is one of them
    const int len = int(rng.bounded(max_len + 1));
    QByteArray out;
    for (int i = 0; i < len; ++i)
        out.append(rng.bounded(4) == 0 ? char(rng.bounded(256)) : pool.at(int(rng.bounded(int(pool.size())))));
    return out;
}

} // namespace

// Every test seeds its own generator with a fixed number, so each run feeds the same inputs and a
// failure repeats.
class TestFoundationRobustness : public QObject {
    Q_OBJECT
private slots:
    // Each round decodes random bytes as ANSI and probes every position. word_at_position fills
    // out with the word and its 1-based start as text. Each other routine must either keep the
    // stated relation to its input or merely return.
    void text_routines_take_any_text()
    {
        QRandomGenerator rng(20261215);
        const TextEncoding utf8 = TextEncoding::Utf8;
        for (int round = 0; round < 3000; ++round) {
            const QByteArray bytes = random_bytes(rng, 40);
            const QString text = decode_ansi(bytes);
            QString other = QString::fromUtf8(random_bytes(rng, 4));
            if (other.isEmpty())
                other = u"x"_qs;

            QStringList out;
            // Positions go one past each end, so -1, 0 and size+1 probe the out-of-range handling,
            // where the start must be 0.
            for (int p = -1; p <= text.size() + 1; ++p) {
                word_at_position(text, p, out);
                QCOMPARE(out.size(), 2);
                const int start = out[1].toInt();
                if (p >= 1 && p <= text.size()) {
                    QVERIFY(start >= 1 && start <= text.size() + 1);
                    QCOMPARE(text.mid(start - 1, out[0].size()), out[0]);
                } else {
                    QCOMPARE(start, 0);
                }
                // The search starts at p clamped to at least 1, and 0 means not found; any hit
                // must lie at or after p.
                const int found = pos_from_with_pump(other, text, p < 1 ? 1 : p);
                QVERIFY(found == 0 || (found >= p && text.mid(found - 1, other.size()) == other));
            }
            QCOMPARE(lowercase_with_accents(text).size(), text.size());
            QCOMPARE(strip_accents(text).size(), text.size());
            // With a last argument of 2 the length must be kept, with 1 it may only shrink.
            QCOMPARE(remove_between_delimiters(text, u"{"_qs, u"}"_qs, 2).size(), text.size());
            QVERIFY(remove_between_delimiters(text, u"<"_qs, u">"_qs, 1).size() <= text.size());
            remove_angle_tags(text);
            replace_all_ignore_case(text, other, u"Á"_qs);
            const int last = last_pos(other, text);
            QVERIFY(last == 0 || text.mid(last - 1, other.size()) == other);
            QStringList pieces;
            split_string(pieces, text, u"|"_qs);
            // Joining the pieces on '|' must restore the text, so no piece, empty ones included,
            // is lost.
            QCOMPARE(pieces.join(u'|'), text);
            QCOMPARE(space_after_dialogue_dash(text).count(u'|'), text.count(u'|'));
            // The results of the calls from here down are not checked; they must only run without
            // crashing or reading out of bounds.
            blank_punctuation_for_scan(text, round % 2 == 0, utf8);
            blank_punctuation_except(text, other);
            url_params_encode(text);
            url_encode(text);
            format_byte_size(text);
            is_number(text);
            is_letter(text);
            is_digit(text);
            // Any byte string decoded as ANSI encodes back to the same bytes.
            QCOMPARE(encode_ansi(text), bytes);
        }
    }

    void utf16_text_with_lone_surrogates()
    {
        // Lone surrogates at both ends. url_params_encode turns each into '?' and the '|' into
        // %7C, and encode_ansi gives '?' for each.
        const QString text = QString(QChar(0xD800)) + u"a|-b"_qs + QChar(0xDC00);
        QStringList out;
        for (int p = 1; p <= text.size(); ++p)
            word_at_position(text, p, out);
        QCOMPARE(replace_all_ignore_case(text, u"A"_qs, u"x"_qs).size(), text.size());
        QCOMPARE(url_params_encode(text), u"?a%7C-b?"_qs);
        QCOMPARE(encode_ansi(text), QByteArray("?a|-b?"));
    }

    // Even rounds decrypt random bytes. Odd rounds decrypt strings of the expected shape with
    // random content. Every one must give an empty result.
    void decrypting_garbage_gives_nothing()
    {
        QRandomGenerator rng(7);
        static const QByteArray alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?.");
        for (int round = 0; round < 3000; ++round) {
            QByteArray text;
            if (round % 2 == 0) {
                text = random_bytes(rng, 120);
            } else {
                // Well-formed scrambled shape, random content.
                const int len = int(rng.bounded(1, 12)) * 4;
                for (int i = 0; i < len; ++i)
                    text.append(alphabet.at(int(rng.bounded(int(alphabet.size())))));
            }
            QCOMPARE(decrypt_string(text, default_pass_phrase()), QByteArray());
        }
        // A real one cut at every length.
        const QByteArray good = encrypt_string(QByteArray(40, 'd'));
        // n runs up to size − 2, so every prefix of the real ciphertext that lacks at least two
        // bytes must decrypt to nothing.
        for (int n = 0; n < good.size() - 1; ++n)
            QCOMPARE(decrypt_string(good.left(n)), QByteArray());
    }

    // For 300 random files of up to 600 bytes: both readers give empty text or text ending in
    // CRLF, the file check matches the byte check, and the CRC has eight digits. Saving the loaded
    // text as UTF-8 and loading it again returns it unchanged.
    void files_of_any_bytes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QRandomGenerator rng(99);
        const QString file = dir.filePath(u"any.bin"_qs);
        for (int round = 0; round < 300; ++round) {
            const QByteArray bytes = random_bytes(rng, 600);
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            const QString any = load_text_file(file);
            const QString utf8 = load_text_file_utf8(file);
            QVERIFY(any.isEmpty() || any.endsWith(u"\r\n"_qs));
            QVERIFY(utf8.isEmpty() || utf8.endsWith(u"\r\n"_qs));
            QCOMPARE(file_looks_utf8(file), bytes_look_utf8(bytes));
            QCOMPARE(file_crc32_hex(file).size(), 8);
            // What was read is written back and read again unchanged.
            QVERIFY(save_text_utf8(file, any));
            QCOMPARE(load_text_file(file), any);
        }
    }
};

QTEST_GUILESS_MAIN(TestFoundationRobustness)
#include "test_foundation_robustness.moc"
