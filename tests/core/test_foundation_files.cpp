// File, folder and process routines, the UTF-8 test and the CRC-32.
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/foundation_errors.h"
#include "foundation/stale_files.h"
#include "foundation/ui_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace corvelo;

namespace {

// Reads the whole file, or returns the text "<unreadable>" when it cannot be opened. A missing
// file therefore fails a comparison even against expected empty bytes, instead of matching it.
QByteArray read_bytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// Gives the path the given moment as both its access time and its modification time, in whole
// seconds. AT_SYMLINK_NOFOLLOW makes it act on a link itself rather than on its target. A failing
// QCOMPARE here returns only from this helper, so the caller goes on.
void set_modified(const QString &path, const QDateTime &when)
{
    const timespec t{time_t(when.toSecsSinceEpoch()), 0};
    // utimensat takes two entries, access time first and modification time second; both get the
    // same value.
    const timespec times[2] = {t, t};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Truncate drops whatever a longer earlier write left, and the count check proves every byte went
// out.
void write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// Every test works in the single QTemporaryDir that lives for the whole run, so names made by
// path() are reused across rows and test functions. quiet_ is installed as the UI, and tests count
// its messages to tell whether a routine reported a failure to the user.
class TestFoundationFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QuietUiServices quiet_;

    // Joins a plain name onto the shared temporary folder.
    QString path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

private slots:
    // Turning the echo off keeps the failures the tests provoke out of the test output. set_ui
    // receives a pointer to a member, so cleanupTestCase clears it before the object goes away.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        quiet_.echo_to_stderr = false;
        set_ui(&quiet_);
    }
    void cleanupTestCase() { set_ui(nullptr); }
    // QTest calls init before every test function and every data row, so message counts start from
    // zero in each.
    void init() { quiet_.messages.clear(); }

    void utf8_test_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        // Both empty bytes and plain ASCII give false, as the first two rows show.
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("ascii") << QByteArray("Bom dia.\r\n") << false;
        QTest::newRow("ação in ansi") << QByteArray("a\xE7\xE3o") << false;
        QTest::newRow("ação in utf-8") << QByteArray("a\xC3\xA7\xC3\xA3o") << true;
        QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << true;
        // A sequence cut off by the end of the data gives false, whether it is the byte-order mark
        // or a lone lead byte.
        QTest::newRow("bom cut short") << QByteArray("abc\xEF\xBB") << false;
        QTest::newRow("lead byte at the end") << QByteArray("abc\xC3") << false;
        QTest::newRow("E2 at the end") << QByteArray("abc\xE2") << false;
        QTest::newRow("typographic quote") << QByteArray("\xE2\x80\x9CSim\xE2\x80\x9D") << true;
        QTest::newRow("music note") << QByteArray("\xE2\x99\xAA") << true;
        QTest::newRow("trade mark byte") << QByteArray("Marca\x99") << true;
        QTest::newRow("letter not listed (C3 8E)") << QByteArray("\xC3\x8E") << false;
        QTest::newRow("C3 Ù") << QByteArray("\xC3\x99") << true;
        // Both overlong rows must be rejected.
        QTest::newRow("overlong á") << QByteArray("\xE0\x83\xA1") << false;
        QTest::newRow("overlong two bytes") << QByteArray("\xC1\xA1") << false;
        // Fifteen ASCII bytes put the two-byte sequence at offsets 15 and 16, so the character
        // spans the boundary after the first 16 bytes.
        QTest::newRow("á across 16 bytes") << QByteArray("0123456789abcde\xC3\xA1z") << true;
        // The length is given because the literal holds zero bytes, and the char* constructor
        // would stop at the first of them.
        QTest::newRow("utf-16 with bom") << QByteArray("\xFF\xFE" "a\0\xE7\0", 6) << false;
    }
    // The in-memory check and the file check get the same expectation, so the two must agree on
    // every row.
    void utf8_test()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(bytes_look_utf8(bytes), utf8);
        const QString file = path("utf8-test.txt");
        write_bytes(file, bytes);
        QCOMPARE(file_looks_utf8(file), utf8);
    }
    void utf8_test_of_missing_file_raises()
    {
        // A file that cannot be read raises FileError instead of answering false.
        QVERIFY_THROWS_EXCEPTION(FileError, file_looks_utf8(path("missing.txt")));
    }

    // Expected bytes by row: UTF-8 output starts with the mark, even for empty text, while empty
    // ANSI text gives no bytes. LF, CR and CRLF all become CRLF, and a last line without a break
    // gets one. A character that ANSI lacks becomes one '?', even when it takes two UTF-16 units.
    // None is saved as UTF-8.
    void saving_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8 one line") << u"a"_qs << TextEncoding::Utf8 << QByteArray("\xEF\xBB\xBF" "a\r\n");
        QTest::newRow("utf-8 empty") << QString() << TextEncoding::Utf8 << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("ansi empty") << QString() << TextEncoding::Ansi << QByteArray();
        QTest::newRow("ansi accents") << u"ação"_qs << TextEncoding::Ansi << QByteArray("a\xE7\xE3o\r\n");
        QTest::newRow("ansi euro and quotes") << u"€ “x”"_qs << TextEncoding::Ansi << QByteArray("\x80 \x93x\x94\r\n");
        QTest::newRow("ansi lacks the arrow") << u"a→b"_qs << TextEncoding::Ansi << QByteArray("a?b\r\n");
        QTest::newRow("ansi lacks the emoji") << u"a\U0001F600b"_qs << TextEncoding::Ansi << QByteArray("a?b\r\n");
        QTest::newRow("mixed line ends") << u"a\nb\r\nc\rd"_qs << TextEncoding::Ansi << QByteArray("a\r\nb\r\nc\r\nd\r\n");
        // A final CRLF that is already there is not doubled.
        QTest::newRow("trailing break") << u"a\r\n"_qs << TextEncoding::Ansi << QByteArray("a\r\n");
        QTest::newRow("empty lines kept") << u"\n\n"_qs << TextEncoding::Ansi << QByteArray("\r\n\r\n");
        // LF followed by CR is not read as one break, so "a\n\rb" gives three lines.
        QTest::newRow("LF CR is two breaks") << u"a\n\rb"_qs << TextEncoding::Ansi << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("no encoding read: UTF-8") << u"é"_qs << TextEncoding::None << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n");
    }
    // The file first holds longer content, so matching the expected bytes also proves the old tail
    // was cut away. Failure must show as a false return.
    void saving()
    {
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        const QString file = path("saved.txt");
        write_bytes(file, "old contents that are longer than the new ones");
        QVERIFY(save_text_with_encoding(file, text, encoding));
        QCOMPARE(read_bytes(file), bytes);
        // Nothing is left beside the file.
        QCOMPARE(QDir(dir_.path()).entryList({u"saved.txt*"_qs}, QDir::Files | QDir::Hidden).size(), 1);
    }
    // Failures come back as false, not as exceptions: a missing parent folder, an empty name, and
    // a folder as the target.
    void saving_reports_failure()
    {
        QVERIFY(!save_text_ansi(path("no-such-folder/x.txt"), u"a"_qs));
        QVERIFY(!save_text_utf8(QString(), u"a"_qs));
        QVERIFY(!save_text_utf8(dir_.path(), u"a"_qs)); // a folder
        // The folder must still be a folder after the failed save.
        QVERIFY(QFileInfo(dir_.path()).isDir());
    }

    // The "any" column is what load_text_file returns, and it picks the encoding itself. The
    // "utf8" column is what load_text_file_utf8 returns, and it decodes as UTF-8 every time,
    // turning bytes it cannot decode into U+FFFD. Both readers give CRLF line ends with a final
    // break, and an empty file gives an empty string.
    void loading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("any");
        QTest::addColumn<QString>("utf8");
        QTest::newRow("empty") << QByteArray() << QString() << QString();
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF" "a\r\n") << u"a\r\n"_qs << u"a\r\n"_qs;
        // "a\nb" comes back with CRLF after each line, including the added last one.
        QTest::newRow("no final break") << QByteArray("a\nb") << u"a\r\nb\r\n"_qs << u"a\r\nb\r\n"_qs;
        // With no mark, load_text_file decodes these bytes as ANSI, while the UTF-8 reader turns
        // each undecodable byte into U+FFFD.
        QTest::newRow("ansi") << QByteArray("a\xE7\xE3o\x80") << u"ação€\r\n"_qs << u"a\uFFFD\uFFFDo\uFFFD\r\n"_qs;
        // Each of these bytes decodes to the character with the same number.
        QTest::newRow("ansi free bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << u"\u0081\u008D\u008F\u0090\u009D\r\n"_qs
                                         << u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\r\n"_qs;
        // With no mark, load_text_file reads these two bytes as two ANSI characters, while the
        // UTF-8 reader makes one letter of them.
        QTest::newRow("utf-8 without bom") << QByteArray("\xC3\xA1") << u"Ã¡\r\n"_qs << u"á\r\n"_qs;
        // The UTF-8 reader does not recognise the UTF-16 mark. Its bytes become U+FFFD, the zero
        // bytes stay as characters, and the CR and LF, each followed by a zero, make separate
        // breaks.
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE" "a\0\xE7\0\r\0\n\0", 10) << u"aç\r\n"_qs
                                   << u"\uFFFD\uFFFDa\0\uFFFD\0\r\n\0\r\n\0\r\n"_qs;
        QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0a\0\xE7", 6) << u"aç\r\n"_qs
                                   << u"\uFFFD\uFFFD\0a\0\uFFFD\r\n"_qs;
        // The last byte has no partner, so load_text_file decodes it as U+FFFD.
        QTest::newRow("utf-16 odd length") << QByteArray("\xFF\xFE" "a\0b", 5) << u"a\uFFFD\r\n"_qs
                                           << u"\uFFFD\uFFFDa\0b\r\n"_qs;
        // A cut-off sequence at the end becomes a single U+FFFD in both readers.
        QTest::newRow("truncated utf-8") << QByteArray("\xEF\xBB\xBF" "a\xC3") << u"a\uFFFD\r\n"_qs
                                         << u"a\uFFFD\r\n"_qs;
    }
    void loading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, any);
        QFETCH(QString, utf8);
        const QString file = path("loaded.txt");
        write_bytes(file, bytes);
        QCOMPARE(load_text_file(file), any);
        QCOMPARE(load_text_file_utf8(file), utf8);
    }
    // Each failure gives an empty string and no exception: a missing file, a folder, and an empty
    // name.
    void loading_reports_failure()
    {
        QCOMPARE(load_text_file(path("missing.txt")), QString());
        QCOMPARE(load_text_file_utf8(path("missing.txt")), QString());
        QCOMPARE(load_text_file(dir_.path()), QString());
        QCOMPARE(load_text_file(QString()), QString());
    }
    // Whatever stands at the name, the read ends at once: bytes only from a regular file
    // within the cap, otherwise the reason, naming the file.
    void reading_regular_files_only_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const int none = int(ReadFailure::None), missing = int(ReadFailure::Missing),
                  special = int(ReadFailure::NotRegular), large = int(ReadFailure::TooLarge);
        QTest::newRow("regular") << "plain.txt" << none << QByteArray("0123456789") << QString();
        QTest::newRow("empty") << "empty.txt" << none << QByteArray() << QString();
        // The test passes a cap of 16, so exactly 16 bytes are still read. The 17-byte over.txt
        // fails with TooLarge, and its reason names the cap.
        QTest::newRow("at the cap") << "cap.txt" << none << QByteArray(16, 'x') << QString();
        QTest::newRow("over the cap") << "over.txt" << large << QByteArray() << u"tem mais de 16 bytes"_qs;
        QTest::newRow("link to a regular file") << "link-plain" << none << QByteArray("0123456789") << QString();
        QTest::newRow("missing") << "missing.txt" << missing << QByteArray() << u"não existe"_qs;
        // Treating a regular file as a folder in the path reports Missing, not some other failure.
        QTest::newRow("under a file") << "plain.txt/x" << missing << QByteArray() << u"não existe"_qs;
        // A folder is NotRegular, like the pipe and the device, but its reason has its own
        // wording.
        QTest::newRow("folder") << "folder" << special << QByteArray() << u"é uma pasta"_qs;
        QTest::newRow("fifo") << "fifo" << special << QByteArray() << u"não é um ficheiro comum"_qs;
        // A link to a device counts as NotRegular while link-plain reads normally, so the type
        // checked is the target's.
        QTest::newRow("link to /dev/zero") << "zero" << special << QByteArray() << u"não é um ficheiro comum"_qs;
        QTest::newRow("link to a fifo") << "link-fifo" << special << QByteArray() << u"não é um ficheiro comum"_qs;
        // A link whose target does not exist counts as Missing.
        QTest::newRow("dangling link") << "dangling" << missing << QByteArray() << u"não existe"_qs;
    }
    // Whichever row runs first builds the "kinds" fixture, and later rows reuse it because dir_
    // lasts for the whole run.
    void reading_regular_files_only()
    {
        QFETCH(QString, name);
        QFETCH(int, failure);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString root = dir_.filePath(u"kinds"_qs);
        if (!QFileInfo::exists(root)) {
            QVERIFY(QDir().mkpath(root + u"/folder"_qs));
            write_bytes(root + u"/plain.txt"_qs, "0123456789");
            write_bytes(root + u"/empty.txt"_qs, QByteArray());
            write_bytes(root + u"/cap.txt"_qs, QByteArray(16, 'x'));
            write_bytes(root + u"/over.txt"_qs, QByteArray(17, 'x'));
            // A plain blocking open of a pipe with no writer would wait for one, so this row only
            // ends if the type check comes first.
            QCOMPARE(::mkfifo(QFile::encodeName(root + u"/fifo"_qs).constData(), 0600), 0);
            // Reading /dev/zero never reaches an end, so this row finishes only because the read
            // is refused.
            QVERIFY(QFile::link(u"/dev/zero"_qs, root + u"/zero"_qs));
            QVERIFY(QFile::link(root + u"/plain.txt"_qs, root + u"/link-plain"_qs));
            QVERIFY(QFile::link(root + u"/fifo"_qs, root + u"/link-fifo"_qs));
            QVERIFY(QFile::link(root + u"/nowhere"_qs, root + u"/dangling"_qs));
        }
        const QString file = root + u'/' + name;
        const int special = int(ReadFailure::NotRegular), missing = int(ReadFailure::Missing);
        // A cap of 16 bytes, which the cap.txt and over.txt rows sit on either side of.
        const FileRead read = read_regular_file(file, 16);
        QCOMPARE(int(read.failure), failure);
        // ok() must be true exactly when the failure is None.
        QCOMPARE(read.ok(), failure == int(ReadFailure::None));
        QCOMPARE(read.bytes, bytes);
        if (reason.isEmpty()) {
            QVERIFY(read.reason.isEmpty());
        } else {
            // The reason is checked by substring for both the expected phrase and the full path,
            // so other wording around them may change.
            QVERIFY2(read.reason.contains(reason), qPrintable(read.reason));
            QVERIFY2(read.reason.contains(file), qPrintable(read.reason));
        }
        // The text readers refuse the same names (under their own cap), with no text.
        if (failure == special || failure == missing)
            QCOMPARE(load_text_file(file), QString());
    }
    // A file the file system gives no size for is still read, and still within the cap.
    void reading_a_file_of_unknown_size()
    {
        // With a 1 MiB cap the whole status text arrives. With a cap of 8 the same file fails with
        // TooLarge, so the cap is checked against bytes actually read, not against a reported
        // size.
        const FileRead status = read_regular_file(u"/proc/self/status"_qs, 1 << 20);
        QVERIFY2(status.ok(), qPrintable(status.reason));
        QVERIFY(status.bytes.contains("Name:"));
        QCOMPARE(int(read_regular_file(u"/proc/self/status"_qs, 8).failure), int(ReadFailure::TooLarge));
    }
    // Qt resource names starting ":/" go through the same reader, and the test is skipped when the
    // sample is not compiled into this program.
    void reading_a_resource()
    {
        const QString name = u":/data/samples/amostra.srt"_qs;
        QFile res(name);
        if (!res.exists())
            QSKIP("no compiled-in sample in this test program");
        QVERIFY(read_regular_file(name, 1 << 20).ok());
        QCOMPARE(int(read_regular_file(name, 8).failure), int(ReadFailure::TooLarge));
        QCOMPARE(int(read_regular_file(u":/no/such/resource"_qs, 8).failure), int(ReadFailure::Missing));
    }

    // Saving as ANSI and loading again gives back this exact text, and so does saving as UTF-8.
    // Each line already ends in CRLF, so no break is added. After the UTF-8 save, file_looks_utf8
    // must say yes.
    void round_trips_keep_the_text()
    {
        const QString text = u"Olá, ação!\r\n«Pôr» – “já”…\r\n"_qs;
        const QString file = path("round.txt");
        QVERIFY(save_text_ansi(file, text));
        QCOMPARE(load_text_file(file), text);
        QVERIFY(save_text_utf8(file, text));
        QCOMPARE(load_text_file(file), text);
        QCOMPARE(load_text_file_utf8(file), text);
        QVERIFY(file_looks_utf8(file));
    }

    // The file is deleted first so that earlier runs add nothing. Each call appends the line and
    // CRLF in ANSI bytes, and unlike the savers a failure here raises FileError.
    void appending()
    {
        const QString file = path("log.txt");
        delete_file_if_exists(file);
        append_line_to_file(file, u"primeira"_qs);
        append_line_to_file(file, u"ação"_qs);
        QCOMPARE(read_bytes(file), QByteArray("primeira\r\na\xE7\xE3o\r\n"));
        QVERIFY_THROWS_EXCEPTION(FileError, append_line_to_file(path("no-such-folder/log.txt"), u"x"_qs));
    }

    // A missing file, an empty name and a folder all give -1, while an empty file gives 0, so the
    // two stay distinct. Deleting an absent file raises nothing.
    void sizes_and_deleting()
    {
        const QString file = path("size.bin");
        write_bytes(file, QByteArray(1234, 'x'));
        QCOMPARE(get_file_size(file), qint64(1234));
        write_bytes(file, QByteArray());
        QCOMPARE(get_file_size(file), qint64(0));
        delete_file_if_exists(file);
        QCOMPARE(get_file_size(file), qint64(-1));
        delete_file_if_exists(file); // no error the second time
        QCOMPARE(get_file_size(QString()), qint64(-1));
        QCOMPARE(get_file_size(dir_.path()), qint64(-1));
    }

    // Results are eight uppercase hex digits, and empty input gives all zeros. "123456789" is the
    // usual CRC-32 check input.
    void crc32_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("crc");
        QTest::newRow("empty") << QByteArray() << u"00000000"_qs;
        QTest::newRow("check value") << QByteArray("123456789") << u"CBF43926"_qs;
        QTest::newRow("fox") << QByteArray("The quick brown fox jumps over the lazy dog") << u"414FA339"_qs;
        QTest::newRow("1000 bytes") << QByteArray(1000, 'a') << u"9A38DA03"_qs;
        QByteArray all;
        // i & 0xFF runs through 0 to 255 three times over the 768 bytes.
        for (int i = 0; i < 768; ++i)
            all.append(char(i & 0xFF));
        QTest::newRow("every byte value, three times") << all << u"B0C0DF2A"_qs;
        // 3 × 1048576 + 7 = 3,145,735 bytes, so the data runs past three whole mebibytes into a
        // seven-byte tail.
        QByteArray blocks(3 * 1048576 + 7, Qt::Uninitialized);
        for (qsizetype i = 0; i < blocks.size(); ++i)
            blocks[i] = char((i * 7) % 251);
        QTest::newRow("more than three blocks") << blocks << u"A9F7578A"_qs;
    }
    // The bytes are written to a file and hashed from there, so this row tests file reading as
    // well as the sum.
    void crc32()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, crc);
        const QString file = path("crc.bin");
        write_bytes(file, bytes);
        QCOMPARE(file_crc32_hex(file), crc);
    }
    void crc32_of_missing_file_raises()
    {
        QVERIFY_THROWS_EXCEPTION(FileError, file_crc32_hex(path("missing.bin")));
    }

    // temp_folder must end in '/', exist, and come back the same on every call. Group and others
    // may neither read nor write it, and it is not the fixed name under the system temp folder.
    // create_temp_file makes distinct existing files inside it that end with the given suffix.
    void folders()
    {
        const QString temp = temp_folder();
        QVERIFY(temp.endsWith(u'/'));
        QVERIFY(QFileInfo(temp).isDir());
        QCOMPARE(temp_folder(), temp);
        // Private to the user and not a fixed name.
        QCOMPARE(QFileInfo(temp).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(temp != QDir::tempPath() + u"/corvelo/"_qs);
        const QString a = create_temp_file(u".srt"_qs);
        const QString b = create_temp_file(u".srt"_qs);
        QVERIFY(!a.isEmpty() && a != b);
        QVERIFY(a.startsWith(temp) && a.endsWith(u".srt"_qs));
        QVERIFY(QFileInfo::exists(a) && QFileInfo::exists(b));
        // A suffix with separators and ".." still yields a file whose parent is exactly the temp
        // folder.
        const QString c = create_temp_file(u"/../escape"_qs);
        QVERIFY(c.startsWith(temp));
        QCOMPARE(QFileInfo(c).absolutePath() + u'/', temp);

        const QString program = program_folder();
        QVERIFY(program.endsWith(u'/'));
        QVERIFY(QFileInfo(program).isDir());
        QVERIFY(executable_folder().endsWith(u'/'));
        // The override is given without a trailing '/', and program_folder adds one.
        set_program_folder_override(dir_.path());
        QCOMPARE(program_folder(), dir_.path() + u'/');
        // An empty string removes the override, and the earlier answer returns.
        set_program_folder_override(QString());
        QCOMPARE(program_folder(), program);
    }

    // What a crashed run left under the temp folder goes; a running program's folder, a new
    // one, a link and names of other patterns stay.
    void stale_temp_folders_of_crashed_runs()
    {
        // A separate QTemporaryDir stands as the root, so only folders made here are at stake.
        QTemporaryDir root;
        // The process is started, its pid taken and then waited out, so dead names a process that
        // has ended.
        QProcess gone;
        gone.start(u"true"_qs);
        QVERIFY(gone.waitForStarted());
        const QString dead = QString::number(gone.processId());
        QVERIFY(gone.waitForFinished());
        const QString alive = QString::number(QCoreApplication::applicationPid());
        // One hour before this run started, so the folders marked old predate it and the unmarked
        // ones carry the current time.
        const QDateTime long_ago = program_start_time().addSecs(-3600);
        // Makes a folder holding one file and, when old is true, moves the folder's time back an
        // hour.
        auto make = [&](const QString &name, bool old) {
            const QString p = root.filePath(name);
            QDir().mkpath(p);
            write_bytes(p + u"/copia.srt"_qs, "x");
            if (old)
                set_modified(p, long_ago);
            return p;
        };
        // Only this folder has every mark of a leftover: an ended pid, a six-character tail and an
        // old time. That is why the count expected below is 1.
        const QString stale = make(u"corvelo-"_qs + dead + u"-AbC123"_qs, true);
        const QString running = make(u"corvelo-"_qs + alive + u"-AbC123"_qs, true);
        // Same ended pid as the stale one, but its time is current, so it stays.
        const QString fresh = make(u"corvelo-"_qs + dead + u"-XyZ789"_qs, false);
        const QString other = make(u"corvelo-abc"_qs, true);
        // A five-character tail does not fit the pattern.
        const QString short_name = make(u"corvelo-"_qs + dead + u"-AbC12"_qs, true);
        const QString target = make(u"alvo"_qs, true);
        // A link named like a leftover that points at an old folder. Both the link and the
        // target's file must survive, so links are not followed.
        const QString link = root.filePath(u"corvelo-"_qs + dead + u"-LnK000"_qs);
        QVERIFY(QFile::link(target, link));
        // A regular file with a matching name and an old time also stays; only folders qualify.
        write_bytes(root.filePath(u"corvelo-"_qs + dead + u"-FiLe00"_qs), "x");
        set_modified(root.filePath(u"corvelo-"_qs + dead + u"-FiLe00"_qs), long_ago);

        // The return value is the number of folders removed.
        QCOMPARE(remove_stale_temp_folders(root.path(), program_start_time()), 1);
        QVERIFY(!QFileInfo::exists(stale));
        for (const QString &kept : {running, fresh, other, short_name, target + u"/copia.srt"_qs, link,
                                    root.filePath(u"corvelo-"_qs + dead + u"-FiLe00"_qs)})
            QVERIFY2(QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(), qPrintable(kept));
        // This run's own folder is named so as to be recognised, and is not touched.
        QVERIFY(QRegularExpression(u"^corvelo-"_qs + alive + u"-[A-Za-z0-9]{6}$"_qs).match(QDir(temp_folder()).dirName()).hasMatch());
        // Run over the real temp folder with a cutoff a minute in the future, every folder of this
        // run counts as old. This run's folder must survive because its pid is alive.
        remove_stale_temp_folders(QDir::tempPath(), QDateTime::currentDateTime().addSecs(60));
        QVERIFY(QFileInfo(temp_folder()).isDir());
    }

    // The names of temporary files of a pattern, and what an interrupted write of one left.
    void temporary_names_data()
    {
        // XXXXXX stands for six ASCII letters or digits, optionally followed by a dot and six more
        // such characters. The whole name must match.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("own") << u"rel-Ab12Z9.txt"_qs << true;
        QTest::newRow("left by a write") << u"rel-Ab12Z9.txt.q0W9e8"_qs << true;
        QTest::newRow("five") << u"rel-Ab12Z.txt"_qs << false;
        QTest::newRow("seven") << u"rel-Ab12Z90.txt"_qs << false;
        QTest::newRow("not a letter") << u"rel-Ab1_Z9.txt"_qs << false;
        // An accented letter is not accepted in the six places, so only ASCII letters and digits
        // count.
        QTest::newRow("accented") << u"rel-Ab1éZ9.txt"_qs << false;
        QTest::newRow("other ending") << u"rel-Ab12Z9.srt"_qs << false;
        QTest::newRow("short leftover") << u"rel-Ab12Z9.txt.q0W9e"_qs << false;
        QTest::newRow("more after") << u"rel-Ab12Z9.txt~"_qs << false;
        // A trailing line break fails, so the match is held to the true end of the name.
        QTest::newRow("line break") << u"rel-Ab12Z9.txt\n"_qs << false;
        QTest::newRow("other start") << u"xrel-Ab12Z9.txt"_qs << false;
        // The pattern's own X's are letters, so the pattern name matches itself.
        QTest::newRow("pattern itself") << u"rel-XXXXXX.txt"_qs << true;
    }
    void temporary_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(matches_temporary_name(name, u"rel-XXXXXX.txt"), matches);
    }

    // The resource copy must equal the resource byte for byte. A name without ":/" is accepted
    // too, and an unknown name raises FileError.
    void resources()
    {
        const QString file = path("amostra.srt");
        save_resource_to_file(u":/data/samples/amostra.srt"_qs, file);
        QFile res(u":/data/samples/amostra.srt"_qs);
        QVERIFY(res.open(QIODevice::ReadOnly));
        QCOMPARE(read_bytes(file), res.readAll());
        save_resource_to_file(u"data/samples/amostra.srt"_qs, file);
        QCOMPARE(get_file_size(file), res.size());
        QVERIFY_THROWS_EXCEPTION(FileError, save_resource_to_file(u"no/such/resource"_qs, file));
    }

    // A recording opener replaces the real one. A URL reaches it unchanged and a file reaches it
    // as an absolute path, with the extra argument dropped. A missing file never reaches the
    // opener and yields one message, and an opener that answers false yields false and a message.
    void opening_goes_to_the_desktop_opener()
    {
        QStringList opened;
        set_desktop_opener([&opened](const QString &target) {
            opened << target;
            return true;
        });
        QVERIFY(shell_open(u"https://example.org/procura?q=ação"_qs));
        const QString doc = path("doc.txt");
        write_bytes(doc, "x");
        QVERIFY(shell_open(doc, {u"ignored"_qs}));
        QCOMPARE(opened, (QStringList{u"https://example.org/procura?q=ação"_qs, QFileInfo(doc).absoluteFilePath()}));
        QVERIFY(quiet_.messages.isEmpty());

        // The name holds shell characters, but the file does not exist, so the opener is never
        // called and opened keeps two entries.
        QVERIFY(!shell_open(path("missing; rm -rf x")));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(quiet_.messages.size(), 1);

        set_desktop_opener([](const QString &) { return false; });
        QVERIFY(!shell_open(doc));
        QCOMPARE(quiet_.messages.size(), 2);
        // Removes the test opener before the test returns.
        set_desktop_opener(nullptr);
    }

    // The return value is the program's exit code. test with "x = x" exits 0, and with "a = b"
    // exits 1, which is passed back without a message. A missing or non-executable program gives
    // -1 and one message.
    void waiting_for_a_program()
    {
        // Arguments reach the program as they are: no shell splits or expands them.
        QCOMPARE(shell_open_and_wait(u"/usr/bin/test"_qs, {u"a b $HOME"_qs, u"="_qs, u"a b $HOME"_qs}), 0);
        QCOMPARE(shell_open_and_wait(u"/usr/bin/test"_qs, {u"a"_qs, u"="_qs, u"b"_qs}), 1);
        QVERIFY(quiet_.messages.isEmpty());
        QCOMPARE(shell_open_and_wait(path("missing-program")), -1);
        QCOMPARE(quiet_.messages.size(), 1);
        // This plain.txt sits in the shared folder's root, apart from the one under "kinds".
        const QString not_executable = path("plain.txt");
        write_bytes(not_executable, "x");
        QCOMPARE(shell_open_and_wait(not_executable), -1);
        QCOMPARE(quiet_.messages.size(), 2);
    }
    // A 30-second sleep against a 300 ms limit gives -1 and one message. The 10 ms timer fires
    // during the wait, so the wait keeps running events.
    void waiting_times_out_and_keeps_events_flowing()
    {
        bool fired = false;
        QTimer::singleShot(10, [&fired] { fired = true; });
        QCOMPARE(shell_open_and_wait(u"/usr/bin/sleep"_qs, {u"30"_qs}, 300), -1);
        QVERIFY(fired);
        QCOMPARE(quiet_.messages.size(), 1);
    }
    // wait_ms(0) still runs pending events, and a 30 ms wait must last at least 29 ms by the
    // elapsed timer.
    void wait_ms_processes_events()
    {
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        wait_ms(0);
        QVERIFY(fired);
        QElapsedTimer t;
        t.start();
        wait_ms(30);
        QVERIFY(t.elapsed() >= 29);
    }

    // Decoding all 256 byte values and encoding them again gives the same bytes. Characters ANSI
    // lacks, an emoji or a lone surrogate, become "?".
    void ansi_codec()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QCOMPARE(encode_ansi(decode_ansi(all)), all);
        QCOMPARE(decode_ansi("\x80\x99\x9C"), u"€™œ"_qs);
        QCOMPARE(encode_ansi(u"\U0001F600"_qs), QByteArray("?"));
        QCOMPARE(encode_ansi(QString(QChar(0xD800))), QByteArray("?")); // lone surrogate
    }
};

// Builds main with a QCoreApplication and no GUI, then runs every private slot.
QTEST_GUILESS_MAIN(TestFoundationFiles)
#include "test_foundation_files.moc"
