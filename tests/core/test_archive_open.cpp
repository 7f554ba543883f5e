// Opening a subtitle out of a zip or rar archive.
#include "archive_fixtures.h"
#include "foundation/file_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/archive_open.h"
#include "subtitles/archive_reader.h"
#include "subtitles/subtitle_open.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

// Records what the chooser was shown and answers with a fixed row.
class ChooserUi : public QuietUiServices {
public:
    // answer is the row handed back to the caller. Tests set it to -1 to make the chooser pick
    // nothing.
    int answer = 0;
    // These hold only the lists from the most recent call. The two lists are parallel: a bare name
    // and the folder it was stored in.
    QStringList shown_names, shown_folders;
    // calls lets a test show that the chooser was never asked, as when an archive holds only one
    // subtitle.
    int calls = 0;
    int choose_archive_entry(const QStringList &names, const QStringList &folders) override
    {
        ++calls;
        shown_names = names;
        shown_folders = folders;
        return answer;
    }
};

// Builds an SRT with CRLF line ends, where cue i runs from second i to i,900 and reads "word i".
// The second is written after one fixed zero, so the timestamps keep the two-digit form only for
// cues 1 to 9. The default of 6 stays inside that range.
QByteArray srt(const QByteArray &word, int cues = 6)
{
    QByteArray out;
    for (int i = 1; i <= cues; ++i)
        out += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
               + QByteArray::number(i) + ",900\r\n" + word + " " + QByteArray::number(i) + "\r\n\r\n";
    return out;
}

} // namespace

class TestArchiveOpen : public QObject {
    Q_OBJECT
private:
    // All fixture files of the test case live here, so files written by earlier test functions can
    // be overwritten by later ones.
    QTemporaryDir dir;
    // A single chooser is installed for the whole case, which is why init resets it before each
    // test function.
    ChooserUi chooser;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A name ending in ".rar" is written as the RAR 4 bytes from the fixtures. Any other name is
    // written as a zip.
    bool make(const QString &file, const fixtures::Entries &entries)
    {
        return file.endsWith(".rar") ? fixtures::write_file(file, fixtures::rar4_bytes(entries))
                                     : fixtures::write_zip(file, entries);
    }

private slots:
    void initTestCase()
    {
        prepare_archive_locale();
        chooser.echo_to_stderr = false;
        // From here on, opening a file reaches choose_archive_entry on this object.
        set_ui(&chooser);
    }
    // The UI is cleared so that nothing keeps pointing at the chooser once the test object goes
    // away.
    void cleanupTestCase() { set_ui(nullptr); }
    // This runs before each test function. Without it, a previous test's call count, answer or
    // shown lists would leak into the next test's checks.
    void init()
    {
        chooser.messages.clear();
        chooser.calls = 0;
        chooser.answer = 0;
        chooser.shown_names.clear();
        chooser.shown_folders.clear();
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("zip") << "arquivo.zip";
        QTest::newRow("rar") << "arquivo.rar";
    }

    // Reusing kinds_data runs each such test once for a zip and once for a rar.
    void one_entry_opens_without_the_chooser_data() { kinds_data(); }
    void one_entry_opens_without_the_chooser()
    {
        QFETCH(QString, name);
        const QString file = dir.filePath(name);
        // capa.jpg is not a subtitle, so the only candidate is opened directly and the chooser is
        // never called.
        QVERIFY(make(file, {{"Ação e reação.srt", srt("Olá")}, {"capa.jpg", "JFIF"}}));
        LoadedSubtitle sub;
        const OpenOutcome o = open_file_with_archives(file, true, sub);
        QVERIFY2(o.opened(), qPrintable(o.message));
        QCOMPARE(chooser.calls, 0);
        QCOMPARE(sub.count(), 6);
        QCOMPARE(sub.subtitle_texts.first(), QStringLiteral("Olá 1"));
        // The extracted copy keeps the entry's own name, accents included.
        QCOMPARE(QFileInfo(sub.subtitle_file_path).fileName(), QStringLiteral("Ação e reação.srt"));
        QVERIFY(sub.subtitle_file_path.startsWith(temp_folder()));
    }

    void several_entries_go_to_the_chooser_data() { kinds_data(); }
    void several_entries_go_to_the_chooser()
    {
        QFETCH(QString, name);
        const QString file = dir.filePath(name);
        // leia.txt is left out of the choice, and "pasta/b.srt" is shown as the name "b.srt" with
        // the folder "pasta". With answer 1, the second row, b.srt, is opened.
        QVERIFY(make(file, {{"a.srt", srt("Primeira")}, {"pasta/b.srt", srt("Segunda")}, {"leia.txt", "x"}}));
        chooser.answer = 1;
        LoadedSubtitle sub;
        const OpenOutcome o = open_file_with_archives(file, true, sub);
        QVERIFY2(o.opened(), qPrintable(o.message));
        QCOMPARE(chooser.calls, 1);
        QCOMPARE(chooser.shown_names, QStringList({"a.srt", "b.srt"}));
        // An entry at the top of the archive is shown with an empty folder.
        QCOMPARE(chooser.shown_folders, QStringList({"", "pasta"}));
        QCOMPARE(sub.subtitle_texts.first(), QStringLiteral("Segunda 1"));
        QCOMPARE(QFileInfo(sub.subtitle_file_path).fileName(), QStringLiteral("b.srt"));

        // With no row chosen, the open is refused. The reason reaches the UI messages rather than
        // being opened silently.
        chooser.answer = -1;
        LoadedSubtitle none;
        QCOMPARE(open_file_with_archives(file, true, none).kind, OpenOutcome::Kind::Refused);
        QVERIFY(chooser.messages.last().contains(QStringLiteral("Não foi escolhida")));
    }

    // Each message is a substring that must appear in the refusal text.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no subtitle") << "sem.zip" << "Não há nenhuma legenda";
        QTest::newRow("entry without extension") << "semext.rar" << "Não há nenhuma legenda";
        QTest::newRow("damaged") << "estragado.zip" << "está danificado";
        QTest::newRow("empty file") << "vazio.zip" << "está danificado";
        QTest::newRow("random bytes") << "ruido.rar" << "está danificado";
        QTest::newRow("encrypted") << "cifrado.zip" << "protegida por palavra-passe";
        QTest::newRow("too large") << "grande.zip" << "demasiado grande";
        QTest::newRow("missing") << "nao-existe.zip" << "não existe";
    }

    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString file = dir.filePath(name);
        // Each row builds its own file. nao-existe.zip is never created.
        if (name == "sem.zip")
            QVERIFY(make(file, {{"leia-me.txt", "nada"}, {"filme.avi", "RIFF"}}));
        else if (name == "semext.rar")
            QVERIFY(make(file, {{"legenda", srt("Olá")}}));
        else if (name == "estragado.zip")
            QVERIFY(fixtures::write_file(file, "PK\x03\x04\x14\x00\x00\x00 não é um zip"));
        else if (name == "vazio.zip")
            QVERIFY(fixtures::write_file(file, QByteArray()));
        else if (name == "ruido.rar")
            QVERIFY(fixtures::write_file(file, QByteArray(3000, '\x5a') + "Rar!"));
        else if (name == "cifrado.zip")
            QVERIFY(fixtures::write_zip(file, {{"x.srt", srt("Olá")}}, "senha"));
        else if (name == "grande.zip")
            QVERIFY(make(file, {{"x.srt", QByteArray(2 * 1024 * 1024, 'a')}}));
        // Each refusal must leave the subtitle empty, as the last check asserts.
        LoadedSubtitle sub;
        // The dispatcher ignores a missing file; the archive reader itself says so.
        const OpenOutcome o = name == "nao-existe.zip" ? ler_str_zip(file, true, sub)
                                                       : open_file_with_archives(file, true, sub);
        // Every row must be refused; none may open or fail in some other way.
        QCOMPARE(o.kind, OpenOutcome::Kind::Refused);
        QVERIFY2(o.message.contains(message), qPrintable(o.message));
        QVERIFY(sub.empty());
    }

    void a_large_entry_opens_in_advanced_mode()
    {
        QByteArray big;
        // Cues are added until the text reaches 300000 bytes. The test only requires that this
        // opens once advanced_mode is set.
        for (int i = 1; big.size() < 300000; ++i)
            big += QByteArray::number(i) + "\r\n00:00:01,000 --> 00:00:02,000\r\nUma linha de texto bastante comprida.\r\n\r\n";
        const QString file = path("avancado.zip");
        QVERIFY(make(file, {{"x.srt", big}}));
        LoadedSubtitle sub;
        OpenContext advanced;
        advanced.advanced_mode = true;
        QVERIFY(open_file_with_archives(file, true, sub, advanced).opened());
    }

    // A zip that expands far past the advanced ceiling is refused before it is read whole.
    void an_archive_bomb_is_refused_in_advanced_mode()
    {
        const QString file = dir.filePath("bomba.zip");
        // The entry is a valid SRT padded with blanks to 1024 bytes past the advanced ceiling. The
        // blanks compress well, which the next line checks keeps the archive under 1 MiB.
        QVERIFY(make(file, {{"x.srt", srt("Olá") + QByteArray(max_subtitle_file_size_advanced + 1024, ' ')}}));
        QVERIFY(QFileInfo(file).size() < 1024 * 1024);
        LoadedSubtitle sub;
        OpenContext advanced;
        advanced.advanced_mode = true;
        const OpenOutcome o = open_file_with_archives(file, true, sub, advanced);
        QCOMPARE(o.kind, OpenOutcome::Kind::Refused);
        QVERIFY2(o.message.contains(QStringLiteral("demasiado grande")), qPrintable(o.message));
        QVERIFY(sub.empty());
        QByteArray data;
        // Extracting entry 0 directly, with the advanced limit, returns too_large and leaves data
        // empty. This shows the refusal comes from the size limit and not from a failed read.
        QCOMPARE(archive_extract_entry_at(file, 0, data, subtitle_size_limit(true)), archive_result::too_large);
        QVERIFY(data.isEmpty());
    }

    // Two entries of one name: the one chosen is the one opened.
    void entries_of_one_name_open_by_their_place_data() { kinds_data(); }
    void entries_of_one_name_open_by_their_place()
    {
        QFETCH(QString, name);
        const QString file = dir.filePath(name);
        // The rar has the two entries of one name apart from each other. The zip is written with a
        // different name, which is then patched in the bytes.
        if (name.endsWith(".rar")) {
            // Apart: libarchive reads a rar entry right after one of the same name as its
            // continuation.
            QVERIFY(make(file, {{"dup.srt", srt("Primeira")}, {"leia.txt", "x"}, {"dup.srt", srt("Segunda")}}));
        } else {
            // libzip refuses a second entry of one name: the name is changed in the bytes.
            QVERIFY(make(file, {{"leia.txt", "x"}, {"dup.srt", srt("Primeira")}, {"dvp.srt", srt("Segunda")}}));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            f.close();
            // The name is expected twice, once in the local header and once in the central
            // directory. Both copies are replaced so the two records agree.
            QCOMPARE(bytes.count("dvp.srt"), 2);
            QVERIFY(fixtures::write_file(file, bytes.replace("dvp.srt", "dup.srt")));
        }
        // The second entry is opened first, so a result that always took the first entry of that
        // name would fail.
        for (int row : {1, 0}) {
            chooser.answer = row;
            LoadedSubtitle sub;
            const OpenOutcome o = open_file_with_archives(file, true, sub);
            QVERIFY2(o.opened(), qPrintable(o.message));
            QCOMPARE(chooser.shown_names, QStringList({"dup.srt", "dup.srt"}));
            // Both rows show the same name, so only the text of the first cue tells which entry
            // was opened.
            QCOMPARE(sub.subtitle_texts.first(), row == 1 ? QStringLiteral("Segunda 1") : QStringLiteral("Primeira 1"));
        }
    }

    // Windows-1252 bytes that look like UTF-8 (the trade mark is byte 99) read as they do in
    // a plain file.
    void a_windows_1252_entry_reads_as_the_plain_file_data() { kinds_data(); }
    void a_windows_1252_entry_reads_as_the_plain_file()
    {
        QFETCH(QString, name);
        // The same bytes are later written as a plain file, so the archive read is compared with
        // the plain read rather than with a value of its own.
        const QByteArray bytes = srt("A\xE7\xE3o n\xBA 1 da Marca\x99");
        const QString file = dir.filePath(name);
        QVERIFY(make(file, {{"marca.srt", bytes}}));
        LoadedSubtitle from_archive;
        QVERIFY(open_file_with_archives(file, true, from_archive).opened());
        const QString plain_file = path("marca.srt");
        QVERIFY(fixtures::write_file(plain_file, bytes));
        LoadedSubtitle plain;
        QVERIFY(open_file_with_archives(plain_file, true, plain).opened());
        // The plain file sets the expected text, and the archive entry must give the same texts
        // and the same Ansi encoding.
        QCOMPARE(plain.subtitle_texts.first(), QStringLiteral("Ação nº 1 da Marca™ 1"));
        QCOMPARE(from_archive.subtitle_texts, plain.subtitle_texts);
        QCOMPARE(from_archive.subtitle_encoding, plain.subtitle_encoding);
        QCOMPARE(from_archive.subtitle_encoding, TextEncoding::Ansi);
    }

    // Each stored path is paired with the bare name expected once folders, drive colons and
    // control characters are removed.
    void stored_paths_cannot_leave_the_temporary_folder_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("bare");
        QTest::newRow("dot-dot") << QByteArray("../../fuga.srt") << "fuga.srt";
        QTest::newRow("absolute") << QByteArray("/tmp/absoluto.srt") << "absoluto.srt";
        QTest::newRow("backslashes") << QByteArray("..\\..\\janela.srt") << "janela.srt";
        // Only the colon is dropped, so "C:leg.srt" becomes "Cleg.srt", not "leg.srt".
        QTest::newRow("drive letter") << QByteArray("C:leg.srt") << "Cleg.srt";
        QTest::newRow("control characters") << QByteArray("a\x01\x1f" "b.srt") << "ab.srt";
    }

    void stored_paths_cannot_leave_the_temporary_folder()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, bare);
        // The rule is checked directly first, then through a rar, which stores the name as given.
        QCOMPARE(bare_entry_file_name(QString::fromUtf8(stored)), bare);
        const QString file = path("fuga.rar");
        QVERIFY(make(file, {{stored, srt("Olá")}}));
        LoadedSubtitle sub;
        const OpenOutcome o = open_file_with_archives(file, true, sub);
        QVERIFY2(o.opened(), qPrintable(o.message));
        // temp_folder ends in "/", so the copy must sit directly in it and not in any folder
        // below.
        QCOMPARE(QFileInfo(sub.subtitle_file_path).absolutePath() + "/", temp_folder());
        QCOMPARE(QFileInfo(sub.subtitle_file_path).fileName(), bare);
    }

    // Names that reduce to nothing give a null QString: a parent reference, a folder with a
    // trailing slash, and a path ending in ".".
    void bare_names_that_are_nothing()
    {
        QCOMPARE(bare_entry_file_name(".."), QString());
        QCOMPARE(bare_entry_file_name("pasta/"), QString());
        QCOMPARE(bare_entry_file_name("a/b/."), QString());
    }

    // A zip holds an Ansi entry and a UTF-8 entry with a BOM. The encoding is found per entry, and
    // both entries must give the same text.
    void encodings_follow_the_entry()
    {
        QByteArray ansi = srt("Ol\xE1 cora\xE7\xE3o");
        const QString file = path("enc.zip");
        QVERIFY(make(file, {{"ansi.srt", ansi}, {"utf8.srt", "\xEF\xBB\xBF" + srt("Olá coração")}}));
        // Rows follow the order in the archive, so row 0 is ansi.srt and row 1 is utf8.srt.
        chooser.answer = 0;
        LoadedSubtitle a;
        QVERIFY(open_file_with_archives(file, true, a).opened());
        QCOMPARE(a.subtitle_encoding, TextEncoding::Ansi);
        QCOMPARE(a.subtitle_texts.first(), QStringLiteral("Olá coração 1"));
        chooser.answer = 1;
        LoadedSubtitle u;
        QVERIFY(open_file_with_archives(file, true, u).opened());
        QCOMPARE(u.subtitle_encoding, TextEncoding::Utf8);
        QCOMPARE(u.subtitle_texts.first(), QStringLiteral("Olá coração 1"));
        // The extracted copy keeps the BOM on disk, not only in the decoded text.
        QFile copy(u.subtitle_file_path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().startsWith("\xEF\xBB\xBF"));
    }

    void first_srt_of_a_zip()
    {
        const QString file = path("primeiro.zip");
        // The uppercase ".SRT" inside a folder still counts, and because it comes before b.srt it
        // is the one returned. capa.jpg is passed over.
        QVERIFY(make(file, {{"capa.jpg", "x"}, {"pasta/FILME.SRT", srt("Primeiro")}, {"b.srt", srt("Outro")}}));
        QVERIFY(zip_load_first_srt(file).startsWith(QStringLiteral("1\r\n00:00:01")));
        QVERIFY(zip_load_first_srt(file).contains(QStringLiteral("Primeiro 1")));
        const QString none = path("nenhum.zip");
        QVERIFY(make(none, {{"a.sub", "{1}{2}x"}}));
        // A zip with no .srt entry gives an empty string; a .sub entry is not taken in its place.
        QCOMPARE(zip_load_first_srt(none), QString());
    }
};

// This builds a main that runs every private slot of the class without a GUI application object.
QTEST_GUILESS_MAIN(TestArchiveOpen)
#include "test_archive_open.moc"
