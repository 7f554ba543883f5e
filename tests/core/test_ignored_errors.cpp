// Ignored errors per subtitle file name, the move of a loose file, and ignored words.
#include "archive_fixtures.h"
#include "database/ignored_errors.h"
#include "foundation/file_routines.h"
#include "foundation/stale_files.h"
#include "foundation/ui_services.h"
#include "subtitles/zip_store.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

// Every test shares one program folder and one subtitles folder for the whole run. init deletes
// the archive before each test, so entries added by one test are not seen by the next.
class TestIgnoredErrors : public QObject {
    Q_OBJECT
private:
    // Given to set_program_folder_override, so the archive, its set-aside copies and its
    // temporaries are created here.
    QTemporaryDir program;
    // Subtitle paths point into this folder, but most tests never create the subtitle files
    // themselves; only the names matter.
    QTemporaryDir subtitles;
    // Collects reported messages in a list; init clears it and the damaged-archive test counts it.
    QuietUiServices quiet;

private slots:
    void initTestCase()
    {
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        // Must be set before any test asks for ignored_errors_archive_path, because the checks in
        // later tests look for files under program.path().
        set_program_folder_override(program.path());
    }
    void cleanupTestCase()
    {
        // Undone in the reverse order of initTestCase.
        set_program_folder_override(QString());
        set_ui(nullptr);
    }
    void init()
    {
        // Only the archive is removed here; the ignored-words file is reset by the tests that
        // depend on its contents.
        QFile::remove(ignored_errors_archive_path());
        quiet.messages.clear();
    }

    void an_ignored_error_is_found_at_the_next_load()
    {
        const QString sub = subtitles.filePath("Filme.srt");
        IgnoredErrors ig;
        ig.load_ignored_errors(sub);
        QVERIFY(!ig.is_ignored_error("03", "0007", "voce"));
        QVERIFY(ig.add_ignored_error(sub, "03", "0007", "voce"));
        // add_ignored_error writes to the archive only, and the in-memory entries change only when
        // load_ignored_errors runs again, so the same query still answers false.
        QVERIFY(!ig.is_ignored_error("03", "0007", "voce")); // memory changes at the next load
        ig.load_ignored_errors(sub);
        QVERIFY(ig.is_ignored_error("03", "0007", "voce"));
        QVERIFY(!ig.is_ignored_error("03", "0008", "voce"));
        // A substring search: the beginning of the word, and a finding without a word.
        QVERIFY(ig.is_ignored_error("03", "0007", "vo"));
        // Matching is by substring, so an empty word matches any entry with the same two numbers.
        // Matching is also accent-sensitive, so "você" does not match "voce".
        QVERIFY(ig.is_ignored_error("03", "0007", ""));
        QVERIFY(!ig.is_ignored_error("03", "0007", "você"));
    }

    // The entry is keyed by the bare file name. "Serie.srt" in another folder finds it, but
    // "Serie2.srt" does not, so a name that only begins the same way is not enough.
    void the_file_name_alone_names_the_entry()
    {
        QDir(subtitles.path()).mkpath("outra");
        IgnoredErrors ig;
        QVERIFY(ig.add_ignored_error(subtitles.filePath("Serie.srt"), "1", "2", "tá"));
        ig.load_ignored_errors(subtitles.filePath("outra/Serie.srt"));
        QVERIFY(ig.is_ignored_error("1", "2", "tá"));
        ig.load_ignored_errors(subtitles.filePath("Serie2.srt"));
        QVERIFY(!ig.is_ignored_error("1", "2", "tá"));
    }

    void a_loose_file_moves_into_the_archive()
    {
        const QString sub = subtitles.filePath("Antigo.srt");
        const QString loose = ignored_errors_legacy_file_path(sub);
        // The loose file lies beside the subtitle, not in the program folder.
        QCOMPARE(QFileInfo(loose).absolutePath(), QFileInfo(sub).absolutePath());
        // The line is written with a CRLF ending, in the same format that ignored_error_line
        // produces.
        QVERIFY(save_text_ansi(loose, ignored_error_line("2", "5", "ónibus") + "\r\n"));
        IgnoredErrors ig;
        ig.load_ignored_errors(sub);
        QVERIFY(ig.is_ignored_error("2", "5", "ónibus"));
        // Loading moves the loose file's entries into the archive and deletes the file. The fresh
        // reader below therefore finds the entry in the archive alone.
        QVERIFY(!QFile::exists(loose));
        IgnoredErrors again;
        again.load_ignored_errors(sub);
        QVERIFY(again.is_ignored_error("2", "5", "ónibus"));
    }

    void a_damaged_archive_is_set_aside_and_reported()
    {
        const QString archive = ignored_errors_archive_path();
        // The file starts with a zip signature but is not a readable archive.
        QVERIFY(fixtures::write_file(archive, "PK\x03\x04 danificado"));
        IgnoredErrors ig;
        ig.load_ignored_errors(subtitles.filePath("X.srt"));
        QVERIFY(ig.lines().isEmpty());
        QVERIFY(ig.add_ignored_error(subtitles.filePath("X.srt"), "1", "1", "a"));
        // Across the failed load and the add, exactly one message is reported.
        QCOMPARE(quiet.messages.size(), 1);
        // The damaged archive is renamed with this pattern and keeps its bytes unchanged. The add
        // then builds a new archive, which the reload below reads.
        const QStringList aside = QDir(program.path()).entryList({"corvelo_ignorados.zip.*.danificado"});
        QCOMPARE(aside.size(), 1);
        QFile f(program.filePath(aside.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("PK\x03\x04 danificado"));
        ig.load_ignored_errors(subtitles.filePath("X.srt"));
        QVERIFY(ig.is_ignored_error("1", "1", "a"));
    }

    void ignored_words_only_in_advanced_mode()
    {
        QFile::remove(ignored_words_file_path());
        QVERIFY(append_ignored_word("tá"));
        QVERIFY(append_ignored_word("né"));
        QStringList words;
        // With the advanced flag false, the list stays empty even though the file holds two words.
        // With the flag true, the words come back in the order they were appended.
        load_ignored_words_file(words, false);
        QVERIFY(words.isEmpty());
        load_ignored_words_file(words, true);
        QCOMPARE(words, QStringList({"tá", "né"}));
    }

    // Characters that Windows-1252 lacks survive the archive and the file, read back by a
    // fresh reader as after a restart.
    void texts_outside_ansi_are_found_again_after_a_restart()
    {
        const QString sub = subtitles.filePath("Ōsaka.srt");
        // Each add uses a fresh object, so each one must merge with what the archive already
        // holds; the count of 3 below checks that.
        QVERIFY(IgnoredErrors().add_ignored_error(sub, "01", "0004", "você"));
        QVERIFY(IgnoredErrors().add_ignored_error(sub, "02", "0010", "Ōsaka♪"));
        QVERIFY(IgnoredErrors().add_ignored_error(sub, "03", "0001", "Łódź 😀"));
        IgnoredErrors after_restart;
        after_restart.load_ignored_errors(sub);
        QCOMPARE(after_restart.lines().size(), 3);
        QVERIFY(after_restart.is_ignored_error("01", "0004", "você"));
        QVERIFY(after_restart.is_ignored_error("02", "0010", "Ōsaka♪"));
        QVERIFY(after_restart.is_ignored_error("03", "0001", "Łódź 😀"));
        // The question-mark form that a lossy Windows-1252 conversion would produce must not
        // match.
        QVERIFY(!after_restart.is_ignored_error("02", "0010", "?saka?"));
    }

    void ignored_words_outside_ansi_turn_the_file_utf8()
    {
        QFile::remove(ignored_words_file_path());
        QVERIFY(append_ignored_word("tá"));
        // "tá" in Windows-1252 is 2 bytes, plus 2 for CRLF, giving 4 bytes.
        QCOMPARE(QFileInfo(ignored_words_file_path()).size(), 4); // ANSI while it can be
        // One word outside Windows-1252 turns the whole file into UTF-8 with a BOM, and the
        // earlier word is re-encoded too.
        QVERIFY(append_ignored_word("łódź"));
        QVERIFY(append_ignored_word("né"));
        QFile f(ignored_words_file_path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFtá\r\nłódź\r\nné\r\n"));
        QStringList words;
        load_ignored_words_file(words, true);
        QCOMPARE(words, QStringList({"tá", "łódź", "né"}));
    }

    // A file edited by hand: without a line break at its end, or in UTF-16.
    void ignored_words_keep_a_line_each_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // When the last line has no break, the append first adds a CRLF so that each word keeps
        // its own line.
        QTest::newRow("no final line break") << QByteArray("t\xE1") << QByteArray("t\xE1\r\nn\xE9\r\n");
        // The length is given explicitly because the UTF-16 bytes contain zeros. The file is
        // rewritten as UTF-8 with a BOM.
        QTest::newRow("utf-16") << QByteArray("\xFF\xFEt\0\xE1\0\r\0\n\0", 10) << QByteArray("\xEF\xBB\xBFtá\r\nné\r\n");
        QTest::newRow("utf-8 without a final line break") << QByteArray("\xEF\xBB\xBFtá") << QByteArray("\xEF\xBB\xBFtá\r\nné\r\n");
    }
    void ignored_words_keep_a_line_each()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFile f(ignored_words_file_path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
        f.close();
        QVERIFY(append_ignored_word("né"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        QStringList words;
        load_ignored_words_file(words, true);
        QCOMPARE(words, QStringList({"tá", "né"}));
    }

    // A write of the archive that a crash cut short leaves libzip's temporary file beside it.
    void stale_archive_temporaries_are_removed_at_start()
    {
        QVERIFY(IgnoredErrors().add_ignored_error(subtitles.filePath("X.srt"), "1", "1", "a"));
        const QString archive = ignored_errors_archive_path();
        // Set an hour before program_start_time, so "old" files predate this run.
        const QDateTime long_ago = program_start_time().addSecs(-3600);
        auto make = [&](const QString &name, bool old) {
            const QString p = program.filePath(name);
            QFile f(p);
            // An existing file is not overwritten, so the real archive keeps its contents and only
            // its time is set back.
            if (!f.exists() && f.open(QIODevice::WriteOnly))
                f.write("PK");
            f.close();
            if (old) {
                QFile g(p);
                QVERIFY(g.open(QIODevice::ReadWrite));
                QVERIFY(g.setFileTime(long_ago, QFileDevice::FileModificationTime));
            }
        };
        // Of these five, only this one is removed: it is old, and its name is the archive name
        // plus a six-character suffix. The newer one, the five-character suffix, the other base
        // name and the old archive itself are all kept.
        make("corvelo_ignorados.zip.AbC123", true);
        make("corvelo_ignorados.zip.Xy12Zq", false);
        make("corvelo_ignorados.zip.AbC12", true);
        make("outro.zip.AbC123", true);
        make("corvelo_ignorados.zip", true);
        remove_stale_temporary_files();
        QVERIFY(!QFileInfo::exists(program.filePath("corvelo_ignorados.zip.AbC123")));
        for (const char *kept : {"corvelo_ignorados.zip.Xy12Zq", "corvelo_ignorados.zip.AbC12", "outro.zip.AbC123"})
            QVERIFY2(QFileInfo::exists(program.filePath(kept)), kept);
        IgnoredErrors ig;
        ig.load_ignored_errors(subtitles.filePath("X.srt"));
        QVERIFY(ig.is_ignored_error("1", "1", "a")); // the archive itself stays
        // The program folder lasts for the whole run, so the files that were kept are deleted by
        // hand.
        for (const char *name : {"corvelo_ignorados.zip.Xy12Zq", "corvelo_ignorados.zip.AbC12", "outro.zip.AbC123"})
            QFile::remove(program.filePath(name));
    }
};

QTEST_GUILESS_MAIN(TestIgnoredErrors)
#include "test_ignored_errors.moc"
