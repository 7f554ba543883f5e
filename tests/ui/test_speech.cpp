// The speech request's pieces: url_encode_utf8, the text as it is spoken, the request address,
// and the player's decoding of the audio that comes back.
#include "tools/audio_player.h"
#include "tools/speech.h"

#include <QProcess>
#include <csignal>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {
// Reads the literal as UTF-8, so rows with accents and symbols reach the code as the characters
// written here and do not depend on the locale's encoding.
QString u(const char *s) { return QString::fromUtf8(s); }
} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the rules: letters, digits and the marks in the "all kept" row pass through, a
    // space becomes '+', and every other character becomes '%' plus two lowercase hex digits for
    // each of its UTF-8 bytes. For example 'á' is U+00E1, whose bytes are C3 A1, so "Olá" gives
    // "Ol%c3%a1".
    void url_encode_utf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space, ampersand, apostrophe") << u("a b&c'd") << u("a+b%26c%27d");
        QTest::newRow("kept punctuation") << u("(ok)!") << u("(ok)!");
        QTest::newRow("all kept characters") << u("AZaz09!()*-.\\_~") << u("AZaz09!()*-.\\_~");
        QTest::newRow("two-byte letters") << u("Olá mundo") << u("Ol%c3%a1+mundo");
        QTest::newRow("below 128") << u("/?=#%+\"") << u("%2f%3f%3d%23%25%2b%22");
        QTest::newRow("line break and tab") << u("a\r\n\tb") << u("a%0d%0a%09b");
        // U+07FF is the highest code that fits in two UTF-8 bytes. Its bits split as 110 11111 and
        // 10 111111, which are DF and BF.
        QTest::newRow("last two-byte unit") << QString(QChar(0x7FF)) << u("%df%bf");
        QTest::newRow("three bytes") << u("€ – ‘") << u("%e2%82%ac+%e2%80%93+%e2%80%98");
        // Each half of a surrogate pair is encoded by itself.
        QTest::newRow("surrogate pair") << u("😀") << u("%ed%a0%bd%ed%b8%80");
        // A null string must give an empty result, with no separator or padding.
        QTest::newRow("empty") << QString() << QString();
    }
    void url_encode_utf8()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(corvelo::url_encode_utf8(text), encoded);
    }

    // The editor text mixes a style code in braces, an HTML-like tag and a CRLF. All three go, the
    // line break becomes one space, and the spoken text then encodes exactly as the two-byte row
    // above.
    void style_codes_and_line_breaks_are_not_spoken()
    {
        const QString editor = u("{\\i1}Olá{\\i0}\r\n<b>mundo</b>");
        QCOMPARE(prepare_speech_text(editor), u("Olá mundo"));
        QCOMPARE(corvelo::url_encode_utf8(prepare_speech_text(editor)), u("Ol%c3%a1+mundo"));
        // An unclosed code stays: only whole spans go.
        QCOMPARE(prepare_speech_text(u("a {b\r\nc <d")), u("a {b c <d"));
    }

    void request_address()
    {
        // The version is appended with spaces as '+', the same encoding as the text, before the
        // "&ler_texto=" parameter. The update check writes the same version with %20 instead.
        QCOMPARE(speech_request_address(u("http://h/?v="), u("Olá mundo")),
                 u("http://h/?v=1.0+Beta+44&ler_texto=Ol%c3%a1+mundo"));
    }

    void the_audio_file_is_in_the_private_temporary_folder()
    {
        // The audio file must sit in a subfolder of the system temporary folder, not loose in it,
        // and that subfolder must deny read to group and others.
        const QFileInfo info(speech_audio_file());
        QVERIFY(info.absolutePath() != QDir::tempPath());
        QVERIFY(info.absolutePath().startsWith(QDir::tempPath()));
        QCOMPARE(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
    }

    void audio_is_told_by_its_content()
    {
        QTemporaryDir dir;
        const QString wav = dir.filePath(u("fala.som"));
        QProcess espeak;
        // espeak-ng writes a WAV under a ".som" name, so the decoder cannot go by the extension
        // and must recognise the format from the bytes. The test needs espeak-ng and lame on the
        // path.
        espeak.start(u("espeak-ng"), {u("-v"), u("pt"), u("-w"), wav, u("Bom dia")});
        QVERIFY(espeak.waitForFinished(60000));
        const DecodedAudio a = decode_audio_file(wav);
        QVERIFY(!a.empty());
        QCOMPARE(a.channels, 1);
        QVERIFY(a.rate > 8000);

        const QString mp3 = dir.filePath(u("fala.mp3"));
        QCOMPARE(QProcess::execute(u("lame"), {u("--quiet"), wav, mp3}), 0);
        const DecodedAudio m = decode_audio_file(mp3);
        QVERIFY(!m.empty());
        // Both hold about the same length of sound.
        const double wav_s = double(a.samples.size()) / (2 * a.rate * a.channels);
        // Length in seconds is entries divided by two per sample, per channel, per second. For
        // example, 44100 entries of mono at 22050 Hz make one second. The encoder may pad the MP3,
        // so a 0.2 s difference is allowed.
        const double mp3_s = double(m.samples.size()) / (2 * m.rate * m.channels);
        QVERIFY2(qAbs(wav_s - mp3_s) < 0.2, qPrintable(QStringLiteral("%1 %2").arg(wav_s).arg(mp3_s)));

        const QString html = dir.filePath(u("erro.som"));
        QFile f(html);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE html><html><body>Erro 500</body></html>");
        f.close();
        // An error page saved under an audio name must decode to nothing.
        QVERIFY(decode_audio_file(html).empty());
        // A header without sound behind it is no audio either.
        QFile h(dir.filePath(u("cortado.som")));
        QVERIFY(h.open(QIODevice::WriteOnly));
        h.write(QByteArray::fromHex("fffb9064") + QByteArray(20, '\0'));
        h.close();
        QVERIFY(decode_audio_file(h.fileName()).empty());
        // A file that does not exist also gives empty audio rather than an error.
        QVERIFY(decode_audio_file(dir.filePath(u("nenhum.som"))).empty());

        // Opening the player starts the audio library (the first time in this process), which
        // leaves the default handling of SIGTERM and SIGINT alone: they still end the program.
        struct sigaction dfl = {}, term_before = {}, int_before = {};
        // Both signals are set to the default first and the previous actions are kept. Afterwards
        // they can be restored, and what open() left behind can be read back.
        dfl.sa_handler = SIG_DFL;
        sigaction(SIGTERM, &dfl, &term_before);
        sigaction(SIGINT, &dfl, &int_before);
        AudioPlayer player;
        player.set_file_name(wav);
        const bool opened = player.open();
        struct sigaction term_after = {}, int_after = {};
        // Putting back the saved actions returns the process to its earlier handlers. The same
        // call captures in term_after and int_after the dispositions that open() left in place.
        sigaction(SIGTERM, &term_before, &term_after);
        sigaction(SIGINT, &int_before, &int_after);
        QVERIFY(opened);
        QVERIFY(term_after.sa_handler == SIG_DFL);
        QVERIFY(int_after.sa_handler == SIG_DFL);
        // The spoken "Bom dia" must last longer than 300 ms.
        QVERIFY(player.length_ms() > 300);
        player.close();
        player.set_file_name(html);
        // After close(), the same player object must refuse a file that is not audio.
        QVERIFY(!player.open());
    }
};

QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
