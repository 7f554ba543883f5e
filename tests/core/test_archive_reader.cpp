// Reading zip and rar archives: listing, extracting by name, limits and damaged input.
#include "archive_fixtures.h"
#include "subtitles/archive_reader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

class TestArchiveReader : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

private slots:
    // This runs once, before any archive names are listed or compared.
    void initTestCase() { prepare_archive_locale(); }

    void lists_and_extracts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("zip") << "zip";
        QTest::newRow("rar 4") << "rar";
    }

    void lists_and_extracts()
    {
        QFETCH(QString, kind);
        // The entries are an SRT, a SUB inside a folder and a text file, so listing shows every
        // entry and not only subtitles.
        const fixtures::Entries entries = {
            {"Episódio 1.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n"},
            {"pasta/Ação.sub", "{1}{2}Olá|mundo\r\n"},
            {"leia-me.txt", "nada"},
        };
        const QString file = path(kind == "zip" ? "a.zip" : "a.rar");
        QVERIFY(kind == "zip" ? fixtures::write_zip(file, entries)
                              : fixtures::write_file(file, fixtures::rar4_bytes(entries)));
        // Names come back in stored order, with the folder separator given as a backslash. This
        // holds for both zip and rar.
        QCOMPARE(archive_entry_names(file),
                 QStringList({QStringLiteral("Episódio 1.srt"), QStringLiteral("pasta\\Ação.sub"),
                              QStringLiteral("leia-me.txt")}));
        QByteArray data;
        // A limit of -1 means no size limit. The backslash name from the listing is the one used
        // to extract.
        QCOMPARE(archive_extract_entry(file, QStringLiteral("pasta\\Ação.sub"), data, -1), archive_result::ok);
        QCOMPARE(data, entries[1].second);
        QCOMPARE(archive_extract_entry(file, QStringLiteral("Episódio 1.srt"), data, -1), archive_result::ok);
        QCOMPARE(data, entries[0].second);
        // Names compare exactly.
        QVERIFY(archive_extract_entry(file, QStringLiteral("episódio 1.srt"), data, -1) != archive_result::ok);
    }

    // A code-page name is built through libzip directly, because ZIP_FL_ENC_RAW stores the bytes
    // as given, without the UTF-8 flag.
    void names_in_the_dos_code_page()
    {
        // A zip written without the UTF-8 flag, its name in IBM 850: "ação.srt".
        const QString zip = path("oem.zip");
        int err = 0;
        zip_t *z = zip_open(zip.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        QVERIFY(z);
        static const char content[] = "{1}{2}Olá";
        // sizeof content - 1 leaves out the terminating NUL. The 0 keeps libzip from freeing the
        // static buffer.
        zip_file_add(z, "a\x87\xc6o.srt", zip_source_buffer(z, content, sizeof content - 1, 0), ZIP_FL_ENC_RAW);
        // zip_close writes the archive to disk and returns 0 on success.
        QCOMPARE(zip_close(z), 0);
        // The reader turns the raw stored bytes into this name, and extraction by that name finds
        // the same entry.
        QCOMPARE(archive_entry_names(zip), QStringList{QStringLiteral("ação.srt")});
        QByteArray data;
        QCOMPARE(archive_extract_entry(zip, QStringLiteral("ação.srt"), data, -1), archive_result::ok);
        QCOMPARE(data, QByteArray(content));
    }

    void an_entry_over_the_limit_is_refused_before_it_is_read()
    {
        // 300000 bytes against a limit of 260000 must be refused before anything is read. The same
        // entry with a limit of -1 comes back whole.
        const QByteArray big(300000, 'a');
        const QString zip = path("grande.zip");
        QVERIFY(fixtures::write_zip(zip, {{"grande.srt", big}}));
        QByteArray data;
        QCOMPARE(archive_extract_entry(zip, QStringLiteral("grande.srt"), data, 260000), archive_result::too_large);
        QVERIFY(data.isEmpty());
        QCOMPARE(archive_extract_entry(zip, QStringLiteral("grande.srt"), data, -1), archive_result::ok);
        QCOMPARE(data.size(), big.size());

        const QString rar = path("grande.rar");
        QVERIFY(fixtures::write_file(rar, fixtures::rar4_bytes({{"grande.srt", big}})));
        // The RAR 4 reader enforces the same limit.
        QCOMPARE(archive_extract_entry(rar, QStringLiteral("grande.srt"), data, 260000), archive_result::too_large);
    }

    void a_zip_bomb_stops_at_the_limit()
    {
        // 50 MB of one byte compresses to a few kilobytes; the reader must stop at the limit.
        const QString zip = path("bomba.zip");
        QVERIFY(fixtures::write_zip(zip, {{"bomba.srt", QByteArray(50 * 1024 * 1024, ' ')}}));
        // The archive stays under 1 MiB, so the limit must be applied to the expanded bytes, not
        // to the archive's size.
        QVERIFY(QFileInfo(zip).size() < 1024 * 1024);
        QByteArray data;
        QCOMPARE(archive_extract_entry(zip, QStringLiteral("bomba.srt"), data, 260000), archive_result::too_large);
        QVERIFY(data.isEmpty());
    }

    void an_encrypted_entry_is_not_read()
    {
        const QString zip = path("cifrado.zip");
        QVERIFY(fixtures::write_zip(zip, {{"x.srt", "segredo"}}, "palavra-passe"));
        // Listing still works for an encrypted entry; only reading its content is refused.
        QCOMPARE(archive_entry_names(zip), QStringList{QStringLiteral("x.srt")});
        QByteArray data;
        QCOMPARE(archive_extract_entry(zip, QStringLiteral("x.srt"), data, -1), archive_result::encrypted);
        QVERIFY(data.isEmpty());
    }

    void damaged_input_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The intact RAR is cut in two places below: inside its header and just before its end.
        QByteArray rar = fixtures::rar4_bytes({{"a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n"}});
        QByteArray zip;
        {
            const QString tmp = dir.filePath("t.zip");
            // An entry of 5000 bytes gives the zip a body that cutting and flipping can damage.
            fixtures::write_zip(tmp, {{"a.srt", QByteArray(5000, 'x')}});
            QFile f(tmp);
            f.open(QIODevice::ReadOnly);
            zip = f.readAll();
        }
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not an archive") << QByteArray("isto não é um arquivo");
        QTest::newRow("rar cut in the header") << rar.left(30);
        QTest::newRow("rar cut in the data") << rar.left(rar.size() - 12);
        QTest::newRow("zip cut in half") << zip.left(zip.size() / 2);
        QByteArray flipped = zip;
        // Every seventh byte, from offset 40 to 40 bytes before the end, is XORed with 0x5a. The
        // first and last 40 bytes are left intact.
        for (int i = 40; i < flipped.size() - 40; i += 7)
            flipped[i] = char(flipped[i] ^ 0x5a);
        QTest::newRow("zip with damaged bytes") << flipped;
    }

    void damaged_input()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path("estragado.bin");
        QVERIFY(fixtures::write_file(file, bytes));
        archive_entry_names(file); // must return, whatever it finds
        QByteArray data;
        // Any result is accepted. The only rule is that a failed extraction leaves data empty.
        const int r = archive_extract_entry(file, QStringLiteral("a.srt"), data, 260000);
        if (r != archive_result::ok)
            QVERIFY(data.isEmpty());
    }

    void a_missing_file_does_not_open()
    {
        // A missing file fails at open in List mode with open_failed. The name listing for it is
        // simply empty.
        ArchiveReader r;
        QCOMPARE(r.open(path("nao-existe.zip"), ArchiveOpenMode::List), archive_result::open_failed);
        QVERIFY(archive_entry_names(path("nao-existe.zip")).isEmpty());
    }
};

// This builds a main that runs every private slot of the class without a GUI application object.
QTEST_GUILESS_MAIN(TestArchiveReader)
#include "test_archive_reader.moc"
