// The program as a user gets it: installed with `cmake --install` into a prefix that is then
// made read-only, run by a user whose home and XDG folders are fresh. Quiet mode, the window
// (driven from inside by the window_driver library) and the menu entry.
#include "analysis/analysis_texts.h"
#include "database/ignored_texts.h"
#include "ui/ui_settings_texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Turns UTF-8 literals into QString, since paths here hold non-ASCII text.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The result of one child run. finished is false when the three-minute wait ran out and the
// process was killed; the exit code and output are then read from the killed process.
struct Run {
    bool finished = false;
    int exit_code = -1;
    QString out;
    QString err;
};

// Every file and folder below root with its permissions, size and content hash.
QStringList snapshot(const QString &root)
{
    // One line per entry: its path and its permissions in hex, plus size and SHA-256 for files. An
    // unreadable file gets an empty hash rather than failing.
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = path + u' ' + QString::number(int(info.permissions()), 16);
        if (info.isFile()) {
            QFile f(path);
            QByteArray hash;
            if (f.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
            line += u' ' + QString::number(info.size()) + u' ' + QString::fromLatin1(hash);
        }
        lines << line;
    }
    // Sorted, because the iteration order is not fixed, so two snapshots can be compared line by
    // line.
    lines.sort();
    return lines;
}

void set_writable(const QString &root, bool writable)
{
    QStringList paths{root};
    // Links are skipped so their targets keep their permissions.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    const auto write_bits = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    for (const QString &p : paths) {
        const QFile::Permissions now = QFile::permissions(p);
        // Making the tree read-only clears every write bit, but restoring adds back only the
        // owner's. A restored snapshot therefore matches only while the installed files had no
        // group or other write bits.
        QFile::setPermissions(p, writable ? now | QFile::WriteOwner | QFile::WriteUser : now & ~write_bits);
    }
}

} // namespace

// The private slots run in declaration order, and later ones rely on earlier ones: the data folder
// that the quiet and window runs fill is checked afterwards for stray files.
class TestInstalledProgram : public QObject {
    Q_OBJECT
private:
    // Owns the prefix, home and documents folders. cleanupTestCase restores the write bits first
    // so the temporary folder can be removed.
    QTemporaryDir tmp;
    QString prefix, home, data_folder, documents;
    QStringList prefix_before;

    QString program() const { return prefix + u8("/bin/corvelo"); }

    // Display variables and any inherited LD_PRELOAD are dropped so the child reaches no real
    // display. HOME and every XDG folder point into the fresh home. A window run adds the
    // offscreen platform, preloads the window driver and passes driver_mode in CORVELO_DRIVER when
    // one is given.
    Run run(const QString &exe, const QStringList &args, bool window, const QString &driver_mode = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD"})
            env.remove(u8(v));
        env.insert(u8("HOME"), home);
        env.insert(u8("XDG_DATA_HOME"), home + u8("/.local/share"));
        env.insert(u8("XDG_CONFIG_HOME"), home + u8("/.config"));
        env.insert(u8("XDG_CACHE_HOME"), home + u8("/.cache"));
        env.insert(u8("XDG_STATE_HOME"), home + u8("/.local/state"));
        env.insert(u8("XDG_RUNTIME_DIR"), home + u8("/run"));
        if (window) {
            env.insert(u8("QT_QPA_PLATFORM"), u8("offscreen"));
            env.insert(u8("LD_PRELOAD"), u8(CORVELO_WINDOW_PRELOAD));
            if (!driver_mode.isEmpty())
                env.insert(u8("CORVELO_DRIVER"), driver_mode);
        }
        QProcess p;
        p.setProcessEnvironment(env);
        // Working in documents means a file written relative to the current folder would show up
        // there, where only the sample is allowed.
        p.setWorkingDirectory(documents);
        p.start(exe, args);
        Run r;
        // 180000 ms is three minutes. A run still going then is killed.
        r.finished = p.waitForFinished(180000);
        if (!r.finished)
            p.kill();
        r.exit_code = p.exitCode();
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // The prefix name holds a space and a non-ASCII letter, so the menu entry's quoting and
        // the path handling are exercised.
        prefix = tmp.filePath(u8("prefixo com espaço"));
        home = tmp.filePath(u8("casa"));
        documents = tmp.filePath(u8("documentos"));
        data_folder = home + u8("/.local/share/corvelo/");
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QDir().mkpath(home + u8("/run")));
        // Owner-only permissions, as the XDG base directory rules require of the runtime folder.
        QFile::setPermissions(home + u8("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess install;
        install.start(u8(CORVELO_CMAKE), {u8("--install"), u8(CORVELO_BUILD_DIR), u8("--prefix"), prefix});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        QVERIFY(QFile::copy(u8(CORVELO_SOURCE_DIR "/data/samples/dialogo_brasileiro.srt"),
                            documents + u8("/dialogo.srt")));
        // The snapshot is taken while the prefix is still writable, and then all write bits are
        // removed, so any write by the program into its own install fails.
        prefix_before = snapshot(prefix);
        set_writable(prefix, false);
    }

    // Write bits come back so the temporary folder can delete the prefix.
    void cleanupTestCase() { set_writable(prefix, true); }

    void installs_in_the_freedesktop_places()
    {
        QVERIFY(QFileInfo(program()).isExecutable());
        QVERIFY(QFileInfo(prefix + u8("/lib/corvelo/libcorvelo_window.so")).isFile());
        QVERIFY(QFileInfo(prefix + u8("/share/corvelo")).isDir());
        QVERIFY(QFileInfo(prefix + u8("/share/icons/hicolor/scalable/apps/corvelo.svg")).isFile());
        QVERIFY(QFileInfo(prefix + u8("/share/icons/hicolor/48x48/apps/corvelo.png")).isFile());
        const QString entry = prefix + u8("/share/applications/corvelo.desktop");
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The full path of the installed program, quoted: the prefix holds a space.
        QVERIFY2(text.contains(u8("\nExec=\"") + program() + u8("\" %f\n")), qPrintable(text));
        QVERIFY(text.contains(u8("\nMimeType=application/x-subrip;text/x-microdvd;\n")));
        QVERIFY(text.contains(u8("\nIcon=corvelo\n")));

        // A missing validator fails the test. Any output from it, even a warning, also fails.
        const QString validate = QStandardPaths::findExecutable(u8("desktop-file-validate"));
        QVERIFY2(!validate.isEmpty(), "desktop-file-validate is missing (package desktop-file-utils)");
        QProcess p;
        p.start(validate, {entry});
        QVERIFY(p.waitForFinished(30000));
        const QByteArray said = p.readAllStandardOutput() + p.readAllStandardError();
        QVERIFY2(p.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
    }

    void quiet_run_reports_into_the_user_data_folder()
    {
        // -q runs without a window, so no window variables are set.
        const Run r = run(program(), {documents + u8("/dialogo.srt"), u8("-q")}, false);
        QVERIFY2(r.finished && r.exit_code == 0, qPrintable(r.err));
        // The run's own report, and the same under the usual name.
        const QString report = data_folder + u8(corvelo::texts::quiet_report_file_name);
        // The program prints its own report's path. That path must lie in the data folder, and the
        // file must be the same size as the report under the usual name.
        const QString own = r.out.trimmed();
        QCOMPARE(QFileInfo(own).absolutePath() + u'/', data_folder);
        QVERIFY(QFileInfo(own).size() > 0);
        QCOMPARE(QFileInfo(report).size(), QFileInfo(own).size());
        // The settings that quiet mode stores ("Rápida") are there too.
        QVERIFY(QFileInfo::exists(data_folder + u8("corvelo") + u8(corvelo::texts::settings_extension)));
    }

    void window_session_writes_into_the_user_data_folder()
    {
        // No driver mode is given, so the driver's default session runs. It must reach "closed",
        // have ignored an error, and leave the ignored-errors archive and the profile line with
        // CRLF endings in the settings.
        const Run r = run(program(), {documents + u8("/dialogo.srt")}, true);
        QVERIFY2(r.finished && r.exit_code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(u8("driver: closed")), qPrintable(r.out + r.err));
        QVERIFY(r.out.contains(u8("driver: ignored:")));
        QVERIFY(QFileInfo(data_folder + u8(corvelo::texts::ignored_errors_archive_name)).size() > 0);
        QFile settings(data_folder + u8("corvelo") + u8(corvelo::texts::settings_extension));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("\r\nPerfil=1\r\n"));
    }

    void nothing_of_the_program_lands_elsewhere()
    {
        // The count can be compared while read-only. The full comparison, permissions included,
        // needs the write bits back, after which the prefix is locked again.
        QCOMPARE(snapshot(prefix).size(), prefix_before.size());
        set_writable(prefix, true);
        const QStringList now = snapshot(prefix);
        set_writable(prefix, false);
        QCOMPARE(now, prefix_before);
        // The working folder still holds only the sample.
        QCOMPARE(QDir(documents).entryList(QDir::Files), QStringList{u8("dialogo.srt")});
        // The user's data folder holds the program's files and nothing else of it is in the home.
        QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Any file under the home whose name begins with corvelo must sit in the data folder.
            if (QFileInfo(path).fileName().startsWith(u8("corvelo")))
                QVERIFY2(path.startsWith(data_folder), qPrintable(path));
        }
    }

    void the_window_starts_from_the_build_tree_too()
    {
        // The build-tree binary, with the driver told to close at once.
        const Run r = run(u8(CORVELO_BINARY), {}, true, u8("close"));
        QVERIFY2(r.finished && r.exit_code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(u8("driver: closed")), qPrintable(r.out + r.err));
    }

    void a_copy_without_its_window_library_says_so()
    {
        // A lone copy of the binary has no window library beside it. A window start must exit with
        // 1 and name the library on stderr.
        const QString copy = tmp.filePath(u8("sozinho/corvelo"));
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QVERIFY(QFile::copy(u8(CORVELO_BINARY), copy));
        const Run r = run(copy, {}, true, u8("close"));
        QVERIFY(r.finished);
        QCOMPARE(r.exit_code, 1);
        QVERIFY2(r.err.contains(u8("libcorvelo_window.so")), qPrintable(r.err));
        // Quiet mode needs no window library.
        const Run q = run(copy, {documents + u8("/dialogo.srt"), u8("-q")}, false);
        QVERIFY2(q.finished && q.exit_code == 0, qPrintable(q.err));
    }
};

// The test itself needs no GUI application; windows run only in the child processes.
QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "test_installed_program.moc"
