// The encrypted zip store: derivation, store/append/read, replacing, failures.
#include "archive_fixtures.h"
#include "subtitles/zip_store.h"

#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

using namespace corvelo;

class TestZipStore : public QObject {
    Q_OBJECT
private:
    // Every test writes its own archive name inside this one folder, so no test reads another's
    // file; the folder and its files are removed with the test object.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    static QByteArray read_all(const QString &p)
    {
        QFile f(p);
        // A file that can't be opened gives an empty array, so a comparison against a missing
        // archive sees no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void digests_are_lower_case_hex()
    {
        // These are the standard MD5 of empty input and SHA-1 of "abc", so the helpers must hash
        // the UTF-8 bytes and print lower-case hex.
        QCOMPARE(md5_hex_utf8(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(sha1_hex_utf8(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
        // UTF-8 bytes of "ç" are C3 A7.
        QCOMPARE(md5_hex_utf8(QStringLiteral("ç")), QString::fromLatin1(QCryptographicHash::hash("\xC3\xA7", QCryptographicHash::Md5).toHex()));
    }

    void derivation_shape()
    {
        const QString a = derive_entry_password(QStringLiteral("ignorados_Filme.srt.pal"));
        // For this name the password has 84 characters, each a digit or lower-case letter.
        QCOMPARE(a.size(), 84);
        for (QChar c : a)
            QVERIFY2((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'), qPrintable(a));
        // The same name gives the same password again, which is what lets a later read find the
        // entry.
        QCOMPARE(derive_entry_password(QStringLiteral("ignorados_Filme.srt.pal")), a);
        const QString b = derive_entry_password(QStringLiteral("ignorados_Filme.srt.pak"));
        QCOMPARE(b.size(), 84);
        // The two names differ only in their last character, yet fewer than 30 of the 84 places
        // may agree.
        int same = 0;
        for (int i = 0; i < 84; ++i)
            same += a[i] == b[i];
        QVERIFY(same < 30);
        // An empty name and one with an emoji and accents still give the full 84 characters.
        QCOMPARE(derive_entry_password(QString()).size(), 84);
        QCOMPARE(derive_entry_password(QStringLiteral("😀 ação")).size(), 84);
        // The four letters stand at their places.
        const EntryKeyConstants &k = builtin_entry_key_constants();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(a[k.positions[i] - 1], QLatin1Char(k.letters[i]));
    }

    void append_then_read()
    {
        const QString zip = path("a.zip");
        // The last argument false keeps the entry name as given; each appended line ends with CR
        // LF, so "a" then "b" read back as "a\r\nb\r\n".
        QVERIFY(zip_append_encrypted_line(zip, QStringLiteral("e.pal"), QStringLiteral("a"), false));
        QVERIFY(zip_append_encrypted_line(zip, QStringLiteral("e.pal"), QStringLiteral("b"), false));
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("e.pal"), false), QStringLiteral("a\r\nb\r\n"));
        // The content is encrypted twice: neither the zip nor the entry shows the text.
        QVERIFY(!read_all(zip).contains("a\r\nb"));
    }

    void two_entries_and_a_replacement()
    {
        const QString zip = path("b.zip");
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("um.pal"), QStringLiteral("primeiro"), false));
        // Storing a second entry keeps the first readable.
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("dois.pal"), QStringLiteral("segundo ção"), false));
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("um.pal"), false), QStringLiteral("primeiro"));
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("dois.pal"), false), QStringLiteral("segundo ção"));
        // Storing under an existing name replaces that content and leaves the other entry
        // untouched.
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("um.pal"), QStringLiteral("novo"), false));
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("um.pal"), false), QStringLiteral("novo"));
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("dois.pal"), false), QStringLiteral("segundo ção"));
        // A missing entry and a missing archive both read as an empty string.
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("tres.pal"), false), QString());
        QCOMPARE(zip_read_encrypted_text(path("nao-existe.zip"), QStringLiteral("um.pal"), false), QString());
    }

    void another_derivation_reads_nothing()
    {
        const QString zip = path("c.zip");
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("x.pal"), QStringLiteral("texto"), false));
        EntryKeyConstants other;
        other.multiplier = 31;
        // Changing only the multiplier derives another password, so the entry can't be read; the
        // built-in constants still read it.
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("x.pal"), false, other), QString());
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("x.pal"), false), QStringLiteral("texto"));
    }

    void doubled_apostrophes_read_as_one()
    {
        const QString zip = path("d.zip");
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("x.pal"), QStringLiteral("d''água"), false));
        // A doubled apostrophe in the stored text comes back single.
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("x.pal"), false), QStringLiteral("d'água"));
    }

    void scrambled_names_round_trip()
    {
        // The scrambled name keeps ".srt" and has no other dot.
        const QString name = scramble_entry_name(QStringLiteral("Filme.srt"));
        QVERIFY(name.endsWith(QStringLiteral(".srt")));
        QVERIFY(!name.chopped(4).contains(u'.'));
        const QString zip = path("e.zip");
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("Filme.srt"), QStringLiteral("olá"), true));
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("Filme.srt"), true), QStringLiteral("olá"));
        // With true the entry is stored under the scrambled name, so reading with false looks for
        // the plain name and finds nothing.
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("Filme.srt"), false), QString());
    }

    void a_failed_store_keeps_the_earlier_archive()
    {
        const QString zip = path("f.zip");
        QVERIFY(zip_store_encrypted_text(zip, QStringLiteral("x.pal"), QStringLiteral("antes"), false));
        const QByteArray before = read_all(zip);
        // A content source that fails while the archive is being written.
        auto failing = [](zip_t *z, void *) -> zip_source_t * {
            // The source opens and reports its stat, but every read returns -1, so writing the
            // archive fails part-way.
            return zip_source_function(
                z,
                [](void *, void *, zip_uint64_t, zip_source_cmd_t cmd) -> zip_int64_t {
                    switch (cmd) {
                    case ZIP_SOURCE_OPEN: return 0;
                    case ZIP_SOURCE_READ: return -1;
                    case ZIP_SOURCE_CLOSE: return 0;
                    case ZIP_SOURCE_STAT: return 0;
                    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
                    case ZIP_SOURCE_SUPPORTS:
                        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
                    default: return 0;
                    }
                },
                nullptr);
        };
        QString error;
        // The helper is called directly with this source and a password, and must return false and
        // fill the error text.
        QVERIFY(!detail::zip_put_entry_from_source(zip, QStringLiteral("y.pal"), failing, nullptr,
                                                   QStringLiteral("senha"), &error));
        QVERIFY(!error.isEmpty());
        // After the failure the file keeps its earlier bytes and its old entry.
        QCOMPARE(read_all(zip), before);
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("x.pal"), false), QStringLiteral("antes"));
        // Only f.zip matches the pattern, so nothing written beside the archive is left behind.
        QCOMPARE(QDir(dir.path()).entryList({"f.zip*"}, QDir::Files), QStringList{"f.zip"});
    }

    void a_damaged_archive_is_reported_not_overwritten()
    {
        const QString zip = path("g.zip");
        // The bytes start like a zip local header but are cut short, so the archive doesn't open.
        QVERIFY(fixtures::write_file(zip, "PK\x03\x04 isto não é um zip completo"));
        QVERIFY(!zip_archive_opens(zip));
        QString error;
        // The store fails with an error instead of replacing the damaged file with a new archive.
        QVERIFY(!zip_store_encrypted_text(zip, QStringLiteral("x.pal"), QStringLiteral("a"), false, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(zip_read_encrypted_text(zip, QStringLiteral("x.pal"), false), QString());
        QVERIFY(read_all(zip).startsWith("PK\x03\x04 isto"));
    }
};

// Runs the tests with a console application object and no GUI.
QTEST_GUILESS_MAIN(TestZipStore)
#include "test_zip_store.moc"
