/*
 * Exercises save_loaded_subtitle end to end. Each test writes bytes or copies a fixture into the
 * object's single temporary directory, opens the file with open_file_by_extension into a
 * LoadedSubtitle, and sometimes edits its texts. It then saves with chosen BackupOptions and
 * checks the bytes on disk and the SaveOutcome's ok, message and backup_path. init installs a
 * QuietUiServices before every test, so messages the save code shows are collected in
 * quiet.messages instead of appearing on screen. All tests share that one directory, so each uses
 * its own file name to keep them apart.
 */
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/subtitle_save.h"
#include "subtitles/subtitle_texts.h"

#include <QtTest>

#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvelo;
namespace st = corvelo::subtitle_texts;

namespace {

// Built from the CORVELO_FIXTURES macro at compile time; the trailing slash lets a bare file name
// be appended directly.
const QString fixtures = QStringLiteral(CORVELO_FIXTURES "/subtitles/");

// An absent or unreadable file yields the bytes "<missing>" rather than an empty array, so
// comparing it against a real file's contents fails instead of quietly matching an empty
// expectation.
QByteArray read_all(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Backups into another folder.
BackupOptions backup_into(const QString &folder)
{
    // Only the other-folder target is switched on, so where the backup goes depends on folder
    // alone; failed_backup_writes_nothing relies on this by passing a folder that does not exist.
    BackupOptions opt;
    opt.enabled = true;
    opt.in_subtitle_folder = false;
    opt.in_other_folder = true;
    opt.folder = folder;
    return opt;
}

// Runs the step as a user who may change the file but not create one beside it: the test's own
// user, or, when the tests run as root (who may write anywhere), "nobody" in a child process
// that owns the file. False when the step failed; skips the test when no such user exists.
bool as_user_without_folder_permission(const QString &folder, const QString &file, const QString &other_folder,
                                       const std::function<bool()> &step, bool *skipped)
{
    *skipped = false;
    // When not root, mode 0555 on the folder forbids creating entries in it while the file keeps
    // its own write bit. The mode goes back to 0755 whatever the step returns, so the temporary
    // directory can still be cleaned up.
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        const bool ok = step();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        return ok;
    }
    // Root ignores permission bits, so the step has to run as another user for the folder's mode
    // to matter.
    const passwd *pw = ::getpwnam("nobody");
    if (!pw) {
        *skipped = true;
        return false;
    }
    ::chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    // The file and the backup folder are handed to that user so the step may rewrite the one and
    // create in the other, while the subtitle's own folder stays closed to it.
    if (::chown(QFile::encodeName(file).constData(), pw->pw_uid, pw->pw_gid) != 0
        || ::chown(QFile::encodeName(other_folder).constData(), pw->pw_uid, pw->pw_gid) != 0)
        return false;
    // Privileges are dropped only in a forked child, because setuid cannot be undone; the parent
    // stays root and can restore the folder's mode afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        // setgid must come before setuid, since after setuid the process may no longer change its
        // group. The access check confirms the folder really refuses writes for this user before
        // the step runs, and short-circuiting runs the step only when every earlier call
        // succeeded. _exit ends the child without running the parent's exit handlers or flushing
        // stdio buffers copied from it.
        const bool ok = ::setgid(pw->pw_gid) == 0 && ::setuid(pw->pw_uid) == 0 && ::access(
            QFile::encodeName(folder).constData(), W_OK) != 0 && step();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // Success only when the child ended normally with code 0; a crash, a signal or a failed step
    // all count as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class TestSubtitleSave : public QObject {
    Q_OBJECT
private:
    // One temporary directory for the whole test object, removed when the object is destroyed.
    QTemporaryDir dir;
    QuietUiServices quiet;

    // Truncate makes writing an existing name replace its contents. qFatal stops the whole run,
    // since no test can go on without its input file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }
    // A missing fixture turns into a file holding read_all's "<missing>" bytes, so the open that
    // follows fails the test.
    QString copy_fixture(const QString &name, const QString &as)
    {
        return write(as, read_all(fixtures + name));
    }

private slots:
    // Runs before every test function. Clearing messages means each test sees only what its own
    // saves reported.
    void init()
    {
        quiet.echo_to_stderr = false;
        quiet.messages.clear();
        set_ui(&quiet);
    }

    void round_trip_data();
    void round_trip();
    void written_forms_data();
    void written_forms();
    void edited_text_is_saved();
    void backup_in_subtitle_folder();
    void backup_in_other_folder();
    void character_not_in_ansi();
    void failed_write_keeps_the_original();
    void failed_backup_writes_nothing();
    void nothing_loaded_writes_nothing();
    void original_gone_is_written_again();
    void folder_that_refuses_new_files();
};

// Three fixtures covering two formats and two encodings, each expected to survive an unedited save
// byte for byte.
void TestSubtitleSave::round_trip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("SubRip, UTF-8 with BOM") << "utf8_bom.srt";
    QTest::newRow("SubRip, Windows-1252") << "cp1252.srt";
    QTest::newRow("MicroDVD, Windows-1252") << "microdvd.sub";
}

// Opening then saving without edits must reproduce the fixture exactly. With a default-constructed
// BackupOptions the outcome reports no backup path.
void TestSubtitleSave::round_trip()
{
    QFETCH(QString, fixture);
    // The copy carries an "rt-" prefix, so the fixture itself is never overwritten.
    const QString path = copy_fixture(fixture, "rt-" + fixture);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    const SaveOutcome out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(read_all(path), read_all(fixtures + fixture));
    QVERIFY(out.backup_path.isEmpty());
}

void TestSubtitleSave::written_forms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray t = "00:00:01,000 --> 00:00:02,000";
    QByteArray renumbered_in, renumbered_out;
    // Input numbers blocks 5 to 9, uses LF, indents the text two spaces and adds two extra blank
    // lines. The expected output numbers them 1 to 5, uses CR LF, keeps the " X1:1" coordinates,
    // drops the indent, and has one blank line between blocks and none after the last. For i = 0:
    // "5\n<t> X1:1\n  Texto\n\n\n" becomes "1\r\n<t> X1:1\r\nTexto\r\n".
    for (int i = 0; i < 5; ++i) {
        renumbered_in += QByteArray::number(i + 5) + "\n" + t + " X1:1\n  Texto\n\n\n";
        renumbered_out += (i ? "\r\n" : "") + QByteArray::number(i + 1) + "\r\n" + t + " X1:1\r\nTexto\r\n";
    }
    QTest::newRow("renumbered, CR LF, leading spaces and extra blank lines gone")
        << "renum.srt" << renumbered_in << renumbered_out;

    // Five blocks already in saved form, with CR LF line ends and "Já n" texts that need UTF-8,
    // but without a BOM; the save must prepend EF BB BF.
    QByteArray plain;
    for (int i = 1; i <= 5; ++i)
        plain += (i > 1 ? "\r\n" : "") + QByteArray::number(i) + "\r\n" + t + "\r\n" + QStringLiteral("Já %1").arg(i).toUtf8() + "\r\n";
    QTest::newRow("UTF-8 without BOM gets one") << "nobom.srt" << plain << "\xEF\xBB\xBF" + plain;

    // FE FF is the big-endian byte order mark, followed by each UTF-16 unit written high byte
    // first; this works because plain holds only characters from the Basic Multilingual Plane. The
    // saved form is encode_ansi of the same text, with no mark.
    QByteArray utf16("\xFE\xFF");
    for (QChar c : QString::fromUtf8(plain)) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 is written as ANSI")
        << "utf16.srt" << utf16 << encode_ansi(QString::fromUtf8(plain));

    // Curly quotes, a no-break space, a degree sign, an en dash and an ellipsis in a sixth block;
    // the saved text uses straight quotes, a plain space, º, a hyphen and three dots.
    const QString special = QStringLiteral("“Sim”\u00A0a 20° – já…");
    QByteArray norm_in = plain + "\r\n6\r\n" + t + "\r\n" + special.toUtf8() + "\r\n";
    QByteArray norm_out = "\xEF\xBB\xBF" + plain + "\r\n6\r\n" + t + "\r\n" +
                          QStringLiteral("\"Sim\" a 20º - já...").toUtf8() + "\r\n";
    QTest::newRow("normalised characters saved replaced") << "norm.srt" << norm_in << norm_out;

    // MicroDVD lines with two leading and two trailing spaces and a "|" break; only LF becomes CR
    // LF, and the spaces and text stay as they were.
    QByteArray dvd;
    for (int i = 0; i < 5; ++i)
        dvd += "{" + QByteArray::number(i) + "}{" + QByteArray::number(i + 1) + "}  Linha|dois  \n";
    QByteArray dvd_out = dvd;
    dvd_out.replace("\n", "\r\n");
    QTest::newRow("MicroDVD text untouched") << "dvd.sub" << dvd << dvd_out;
}

void TestSubtitleSave::written_forms()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, saved);
    const QString path = write(name, input);
    LoadedSubtitle sub;
    const OpenOutcome opened = open_file_by_extension(path, true, sub);
    QVERIFY2(opened.opened(), qPrintable(opened.message));
    const SaveOutcome out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(read_all(path), saved);
}

// Subtitle 1 gets a two-line text, using "|" as the line break. Reopening must give back the same
// texts and the same start times, so editing one text disturbs neither the others nor the timing.
void TestSubtitleSave::edited_text_is_saved()
{
    const QString path = copy_fixture("utf8_bom.srt", "edit.srt");
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    sub.subtitle_texts[1] = QStringLiteral("Primeira|Segunda");
    QVERIFY(save_loaded_subtitle(sub, BackupOptions{}).ok);
    LoadedSubtitle again;
    QVERIFY(open_file_by_extension(path, true, again).opened());
    QCOMPARE(again.subtitle_texts, sub.subtitle_texts);
    QCOMPARE(again.subtitle_start_times, sub.subtitle_start_times);
}

void TestSubtitleSave::backup_in_subtitle_folder()
{
    // The original bytes are read before any save, so they are what the backup must hold.
    const QString path = copy_fixture("cp1252.srt", "bk.srt");
    const QByteArray original = read_all(path);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    BackupOptions opt;
    opt.enabled = true;
    opt.in_subtitle_folder = true;
    sub.subtitle_texts[0] = QStringLiteral("Mudado");
    SaveOutcome out = save_loaded_subtitle(sub, opt);
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(out.backup_path, path + st::backup_suffix);
    QCOMPARE(read_all(path + st::backup_suffix), original);

    // A second save with the backup option reports no new backup, and the backup file still holds
    // the bytes from before the first save rather than the first edit.
    sub.subtitle_texts[0] = QStringLiteral("Outra vez");
    out = save_loaded_subtitle(sub, opt);
    QVERIFY(out.ok);
    QVERIFY(out.backup_path.isEmpty());
    QCOMPARE(read_all(path + st::backup_suffix), original); // the first backup stays
}

void TestSubtitleSave::backup_in_other_folder()
{
    const QString path = copy_fixture("cp1252.srt", "outra.srt");
    QTemporaryDir other;
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    BackupOptions opt;
    opt.enabled = true;
    opt.in_subtitle_folder = false;
    opt.in_other_folder = true;
    // With in_other_folder set but folder empty, the save still succeeds, and no backup appears
    // beside the subtitle either.
    SaveOutcome out = save_loaded_subtitle(sub, opt); // no folder chosen: no backup
    QVERIFY(out.ok);
    QVERIFY(out.backup_path.isEmpty());
    QVERIFY(!QFileInfo::exists(path + st::backup_suffix));

    opt.folder = other.path();
    out = save_loaded_subtitle(sub, opt);
    QVERIFY(out.ok);
    // The backup in the other folder takes the subtitle's file name plus backup_suffix.
    QCOMPARE(out.backup_path, other.path() + "/outra.srt" + st::backup_suffix);
    QVERIFY(QFileInfo::exists(out.backup_path));
}

void TestSubtitleSave::character_not_in_ansi()
{
    const QString path = copy_fixture("cp1252.srt", "ansi.srt");
    const QByteArray original = read_all(path);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    // Index 2 is the third subtitle; the arrow is not in Windows-1252, so the save refuses. The
    // message names the subtitle counted from 1 ("3") and the character itself, it is shown
    // through the UI exactly once, and the file keeps its original bytes.
    sub.subtitle_texts[2] = QStringLiteral("Seta → aqui");
    SaveOutcome out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY(!out.ok);
    QVERIFY(out.message.contains(st::msg_not_ansi_1 + "3" + st::msg_not_ansi_2 + QStringLiteral("→")));
    QCOMPARE(quiet.messages, QStringList{out.message});
    QCOMPARE(read_all(path), original);

    // A character outside the Basic Multilingual Plane, stored as a surrogate pair, must appear
    // whole in the message.
    sub.subtitle_texts[2] = QStringLiteral("Emoji \U0001F600");
    out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY(!out.ok);
    QVERIFY(out.message.contains(QStringLiteral("\U0001F600")));

    sub.subtitle_texts[2] = QStringLiteral("Preço: 5 € — já"); // all in Windows-1252
    QVERIFY(save_loaded_subtitle(sub, BackupOptions{}).ok);
}

// The fixture itself is opened, but the path is pointed elsewhere before saving, so the fixture is
// never written.
void TestSubtitleSave::failed_write_keeps_the_original()
{
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(fixtures + "utf8_bom.srt", true, sub).opened());
    // A folder that does not exist: nothing can be written there.
    sub.subtitle_file_path = dir.filePath("sem-pasta/x.srt");
    SaveOutcome out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY(!out.ok);
    QVERIFY(out.message.startsWith(st::msg_save_failed));
    // The message must be longer than the prefix, the path and two more characters together, so it
    // carries some reason beyond naming the file.
    QVERIFY(out.message.size() > st::msg_save_failed.size() + sub.subtitle_file_path.size() + 2);

    // A directory in the file's place stays as it is.
    const QString blocked = dir.filePath("bloqueado.srt");
    // A directory stands where the file would go: the save fails and leaves the directory in
    // place.
    QVERIFY(QDir().mkpath(blocked));
    sub.subtitle_file_path = blocked;
    out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY(!out.ok);
    QVERIFY(QFileInfo(blocked).isDir());
}

void TestSubtitleSave::failed_backup_writes_nothing()
{
    const QString path = copy_fixture("cp1252.srt", "semcopia.srt");
    const QByteArray original = read_all(path);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    sub.subtitle_texts[0] = QStringLiteral("Mudado");
    // The backup folder does not exist, so the backup fails. The file's bytes are unchanged, which
    // shows the backup is tried before anything is written.
    const SaveOutcome out = save_loaded_subtitle(sub, backup_into(dir.filePath("nao-existe")));
    QVERIFY(!out.ok);
    QVERIFY(out.message.startsWith(st::msg_backup_failed));
    QCOMPARE(read_all(path), original);
}

void TestSubtitleSave::nothing_loaded_writes_nothing()
{
    // A refused open: the path names the refused file, and saving must not write it.
    const QString bad = write("recusado.srt", "isto não é uma legenda\r\nnada\r\n");
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(fixtures + "utf8_bom.srt", true, sub).opened());
    // The failed open goes into the same LoadedSubtitle that held a good subtitle, so the earlier
    // texts must not be saved under the refused file's name.
    QVERIFY(!open_file_by_extension(bad, true, sub).opened());
    const SaveOutcome out = save_loaded_subtitle(sub, BackupOptions{});
    QVERIFY(!out.ok);
    QCOMPARE(out.message, st::msg_nothing_to_save);
    QCOMPARE(read_all(bad), QByteArray("isto não é uma legenda\r\nnada\r\n"));

    LoadedSubtitle empty;
    // A LoadedSubtitle that was never opened cannot be saved either.
    QVERIFY(!save_loaded_subtitle(empty, BackupOptions{}).ok);
}

void TestSubtitleSave::original_gone_is_written_again()
{
    // The file was deleted while open: the edits are not lost, and there is nothing to back up.
    const QString path = copy_fixture("utf8_bom.srt", "apagado.srt");
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    // Removing the file after opening leaves the texts in memory. With backups enabled there is
    // nothing to copy, so the save reports no backup path and rewrites the file identical to the
    // fixture.
    QVERIFY(QFile::remove(path));
    BackupOptions opt;
    opt.enabled = true;
    const SaveOutcome out = save_loaded_subtitle(sub, opt);
    QVERIFY2(out.ok, qPrintable(out.message));
    QVERIFY(out.backup_path.isEmpty());
    QCOMPARE(read_all(path), read_all(fixtures + "utf8_bom.srt"));
}

void TestSubtitleSave::folder_that_refuses_new_files()
{
    // A shared folder: the subtitle may be changed, nothing may be created beside it.
    const QString folder = dir.filePath("partilhada");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/filme.srt";
    QVERIFY(QFile::copy(fixtures + "cp1252.srt", path));
    const QByteArray original = read_all(path);
    QTemporaryDir backups;
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    sub.subtitle_texts[0] = QStringLiteral("Mudado em lugar");
    const BackupOptions opt = backup_into(backups.path());
    bool skipped = false;
    // The copy of the old bytes goes to the program folder while the file is written.
    set_program_folder_override(backups.path() + '/');
    const bool saved = as_user_without_folder_permission(folder, path, backups.path(), [&] {
        return save_loaded_subtitle(sub, opt, false).ok;
    }, &skipped);
    set_program_folder_override(QString());
    if (skipped)
        QSKIP("the tests run as root and there is no user \"nobody\" to save as");
    // The listing includes hidden files, so no temporary or backup file may be left in the
    // refusing folder; only the backup folder holds the backup.
    QVERIFY(saved);
    // The backup first, then the file written in place; nothing else in the folder.
    QCOMPARE(read_all(backups.path() + "/filme.srt" + st::backup_suffix), original);
    LoadedSubtitle again;
    QVERIFY(open_file_by_extension(path, true, again).opened());
    QCOMPARE(again.subtitle_texts, sub.subtitle_texts);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"filme.srt"});
    QCOMPARE(QDir(backups.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filme.srt") + st::backup_suffix});
}

// QCoreApplication-based main; the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestSubtitleSave)
#include "test_subtitle_save.moc"
