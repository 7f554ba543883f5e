// The program started as a batch job: "corvelo FILE -q" with no display.
#include "../core/archive_fixtures.h"
#include "foundation/file_routines.h"
#include "foundation/in_place_write.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <QSet>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Holds -1 and false until run() fills them from the finished process.
struct Run {
    int exit_code = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;
};

} // namespace

// Every run uses the copy of the program in home, so its settings, reports and leftovers all land
// in that temporary folder.
class TestQuietMode : public QObject {
    Q_OBJECT
private:
    // The program lives here, so that its program folder is private: a folder of the build tree,
    // with the archives module beside the copy of the program.
    QTemporaryDir home{QFileInfo(QStringLiteral(CORVELO_BINARY)).absolutePath() + QStringLiteral("/quiet-XXXXXX")};
    QString program;

    Run run(const QStringList &args)
    {
        QProcess p;
        // The display variables are removed so that the program cannot reach any display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.start(program, args);
        Run r;
        // A guard against hangs only: after 60 s the process is killed and the run counts as not
        // finished.
        r.finished = p.waitForFinished(60000);
        if (!r.finished)
            p.kill();
        r.exit_code = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // Returns the path even when the file could not be created, so later checks fail on its
    // content rather than here.
    QString write_file(const QString &name, const QByteArray &bytes)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    QString report_path() const { return home.filePath(QStringLiteral("corvelo_relatorio.txt")); }

    // The report's lines without the elapsed time of its last line.
    static QByteArray without_time(const QByteArray &report)
    {
        // Each line keeps its '\r', because the split is on '\n' only. Trailing lines are dropped
        // up to the "Resultado: " line, which is then cut at its first '|'. For example,
        // "A\r\nResultado: ok|3\r\n" becomes "A\r\nResultado: ok".
        QList<QByteArray> lines = report.split('\n');
        while (!lines.isEmpty() && !lines.last().startsWith("Resultado: "))
            lines.removeLast();
        if (!lines.isEmpty())
            lines.last() = lines.last().left(lines.last().indexOf('|'));
        return lines.join('\n');
    }
    static QByteArray read_file(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Standard output carries the path of the run's own report, trimmed of its newline.
    static QString printed_report(const Run &r) { return QString::fromLocal8Bit(r.out.trimmed()); }

    // The reports of the runs' own naming now in the program folder.
    QStringList own_reports() const
    {
        // The six '?' only match names with exactly six characters between "corvelo_relatorio-"
        // and ".txt", and QDir::Files leaves out folders.
        return QDir(home.path()).entryList({QStringLiteral("corvelo_relatorio-??????.txt")}, QDir::Files);
    }
    void remove_own_reports()
    {
        for (const QString &name : own_reports())
            QFile::remove(home.filePath(name));
    }

    // A SubRip of six cues, their lines taken in turn.
    static QByteArray cues_of(const QList<QByteArray> &lines)
    {
        // Cue i takes lines.at(i % size). With one line every cue is the same; with two, odd cues
        // take lines[1] and even cues lines[0]. Every cue ends at ,900.
        QByteArray b;
        for (int i = 1; i <= 6; ++i)
            b += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0" + QByteArray::number(i)
                 + ",900\r\n" + lines.at(i % lines.size()) + "\r\n\r\n";
        return b;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // The copy and the archives module sit in home, so the program takes home as its program
        // folder, and the owner-only permissions keep it executable.
        program = home.filePath(QStringLiteral("corvelo"));
        QVERIFY(QFile::copy(QStringLiteral(CORVELO_BINARY), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString archives = QStringLiteral("libcorvelo_archives.so");
        QVERIFY(QFile::copy(QFileInfo(QStringLiteral(CORVELO_BINARY)).absolutePath() + u'/' + archives, home.filePath(archives)));
    }

    void good_subtitle_writes_its_report()
    {
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        const Run r = run({sample, QStringLiteral("-q")});
        QVERIFY2(r.finished, "the quiet run hung");
        QCOMPARE(r.exit_code, 0);
        // A good run prints one line only: the path of its own report.
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QString report = QString::fromLocal8Bit(lines.first());
        // The run's own report, in the program folder; the usual name holds the same.
        QCOMPARE(QFileInfo(report).absolutePath(), QFileInfo(report_path()).absolutePath());
        QVERIFY2(QFileInfo(report).fileName().startsWith(QStringLiteral("corvelo_relatorio-")), qPrintable(report));
        const QByteArray bytes = read_file(report);
        // The usual report name must hold exactly the bytes of the run's own report.
        QCOMPARE(read_file(report_path()), bytes);
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> report_lines = bytes.trimmed().split('\n');
        QVERIFY(report_lines.last().startsWith("Resultado: "));
        // Profile "Rápida" was applied and stored.
        QFile ini(home.filePath(QStringLiteral("corvelo.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray settings = ini.readAll();
        // The stored settings show the profile the run applied, in CRLF lines.
        QVERIFY(settings.contains("Perfil=0\r\n"));
        QVERIFY(settings.contains("PalavrasBrasileiras=sim\r\n"));
    }

    void refused_files_fail_with_a_reason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray three;
        for (int i = 1; i <= 3; ++i)
            three += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i)
                     + ",000 --> 00:00:0" + QByteArray::number(i) + ",900\r\nOlá.\r\n\r\n";
        // Fresh random bytes on each run of the test, so this row's input differs every time.
        QByteArray noise(4096, '\0');
        for (char &c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        // An empty name stands for a path that is never created, and an empty reason means only
        // that standard error is not empty.
        QTest::newRow("missing file") << QString() << QByteArray() << QString();
        QTest::newRow("three cues") << "tres.srt" << three << QStringLiteral("O número mínimo de linhas são 5.");
        QTest::newRow("random bytes") << "ruido.srt" << noise << QString();
        QTest::newRow("empty file") << "vazio.srt" << QByteArray() << QString();
    }

    void refused_files_fail_with_a_reason()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // A report of an earlier run must not be taken for this one.
        write_file(QStringLiteral("corvelo_relatorio.txt"), "Resultado: antigo\r\n");
        const QString path = name.isEmpty() ? home.filePath(QStringLiteral("nao-existe.srt"))
                                            : write_file(name, bytes);
        // Taken before the run, so that a failed run is seen to add no report of its own.
        const QStringList reports_before = own_reports();
        const Run r = run({path, QStringLiteral("-q")});
        QVERIFY2(r.finished, "the quiet run hung");
        QVERIFY(r.exit_code != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.trimmed().isEmpty());
        if (!reason.isEmpty())
            QVERIFY2(QString::fromUtf8(r.err).contains(reason), r.err.constData());
        QVERIFY(!QFile::exists(report_path()));
        QCOMPARE(own_reports(), reports_before);
    }

    // The match lines of a report, without the last line (its elapsed time varies).
    QByteArray report_matches(const QString &file)
    {
        // A failure comes back as text with the error or "sem relatório", so QCOMPARE shows why
        // instead of an empty difference.
        const Run r = run({file, QStringLiteral("-q")});
        if (!r.finished || r.exit_code != 0)
            return "falhou: " + r.err;
        QFile f(QString::fromLocal8Bit(r.out.trimmed()));
        if (!f.open(QIODevice::ReadOnly))
            return "sem relatório";
        QList<QByteArray> lines = f.readAll().split('\n');
        // The same trimming as without_time: the elapsed time on the last line would make equal
        // reports differ.
        while (!lines.isEmpty() && !lines.last().startsWith("Resultado: "))
            lines.removeLast();
        if (!lines.isEmpty())
            lines.last() = lines.last().left(lines.last().indexOf('|'));
        return lines.join('\n');
    }

    void an_archived_subtitle_reports_as_the_plain_file()
    {
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        QFile f(sample);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString plain = write_file(QStringLiteral("amostra.srt"), bytes);
        const QString zip = home.filePath(QStringLiteral("amostra.zip"));
        // In the zip the subtitle sits in a subfolder next to a non-subtitle entry. Its report
        // must still equal that of the plain file.
        QVERIFY(fixtures::write_zip(zip, {{"pasta/amostra.srt", bytes}, {"capa.jpg", "JFIF"}}));
        const QString rar = write_file(QStringLiteral("amostra.rar"), fixtures::rar4_bytes({{"amostra.srt", bytes}}));
        const QByteArray expected = report_matches(plain);
        QVERIFY2(expected.contains("Resultado: "), expected.constData());
        QCOMPARE(report_matches(zip), expected);
        QCOMPARE(report_matches(rar), expected);
    }

    void an_archive_of_several_subtitles_says_which_one_was_examined()
    {
        const QString zip = home.filePath(QStringLiteral("duas.zip"));
        QByteArray cues;
        for (int i = 1; i <= 6; ++i)
            cues += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
                    + QByteArray::number(i) + ",900\r\nVamos de autocarro.\r\n\r\n";
        // Both entries hold the same cues. Standard error must name the first as the one examined,
        // and only one report path is printed.
        QVERIFY(fixtures::write_zip(zip, {{"primeira.srt", cues}, {"segunda.srt", cues}}));
        const Run r = run({zip, QStringLiteral("-q")});
        QVERIFY(r.finished);
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("primeira.srt")), r.err.constData());
        QCOMPARE(r.out.trimmed().split('\n').size(), 1);
    }

    // With "{}" tags not ignored, the closing style token is blanked in place: the report
    // gives the word's true position.
    void positions_stay_true_after_style_tokens()
    {
        const QString settings = home.filePath(QStringLiteral("corvelo.ini"));
        QVERIFY(!QFile::exists(settings) || QFile::remove(settings));
        // The settings file turns off the ignoring of tags, so the style tokens stay in the line
        // the program examines.
        write_file(QStringLiteral("corvelo.ini"), "[Corvelo by Tolmeira]\r\nIgnoraTags=n\xE3o\r\n");
        const QString line = QStringLiteral("{y:i}O {/y}meu {/Y}ônibus.");
        QByteArray cues;
        for (int i = 1; i <= 6; ++i)
            cues += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
                    + QByteArray::number(i) + ",900\r\n" + (i == 2 ? line.toUtf8() : QByteArray("Sim.")) + "\r\n\r\n";
        const Run r = run({write_file(QStringLiteral("estilo.srt"), cues), QStringLiteral("-q")});
        QFile::remove(settings);
        QVERIFY(r.finished);
        QCOMPARE(r.exit_code, 0);
        QFile f(report_path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString report = QString::fromLatin1(f.readAll());
        // In "{y:i}O {/y}meu {/Y}ônibus." the word starts at index 19: five characters for
        // "{y:i}", "O ", four for "{/y}", "meu ", four for "{/Y}". Plus one, padded to five
        // digits, gives "00020".
        const QString position = QStringLiteral("%1").arg(line.indexOf(QStringLiteral("ônibus")) + 1, 5, 10, QLatin1Char('0'));
        QCOMPARE(position, QStringLiteral("00020"));
        // The report is read as Latin-1, so the «P» and «M» markers match only as single Latin-1
        // bytes around the position.
        QVERIFY2(report.contains(QStringLiteral("«P»") + position + QStringLiteral("«M»")), qPrintable(report));
    }

    void a_folder_is_not_a_subtitle()
    {
        // The folder itself is given as the subtitle, and the run must fail, saying it is a
        // folder.
        const Run r = run({home.path(), QStringLiteral("-q")});
        QVERIFY(r.finished);
        QVERIFY(r.exit_code != 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("é uma pasta")), r.err.constData());
    }

    // Batch use with a slow reader: each run's printed report is read only after the next
    // run has ended, and still holds its own run's verdict; the usual name holds the last.
    void runs_one_after_another_keep_their_own_reports()
    {
        // One file with Brazilian words, one without, run one after another.
        const QString a = write_file(QStringLiteral("seguida_a.srt"), cues_of({"Você está esperando o ônibus?"}));
        const QString b = write_file(QStringLiteral("seguida_b.srt"), cues_of({"Vamos de autocarro, Marta."}));
        const Run ra = run({a, QStringLiteral("-q")});
        const Run rb = run({b, QStringLiteral("-q")});
        QCOMPARE(ra.exit_code, 0);
        QCOMPARE(rb.exit_code, 0);
        // Each run prints a path of its own, not the shared usual name.
        QVERIFY(printed_report(ra) != printed_report(rb));
        const QByteArray report_a = without_time(read_file(printed_report(ra)));
        const QByteArray report_b = without_time(read_file(printed_report(rb)));
        QVERIFY2(report_a.contains("Legenda com algumas palavras brasileiras"), report_a.constData());
        QVERIFY2(!report_b.contains("brasileiras"), report_b.constData());
        // The usual name holds the report of the last run to finish.
        QCOMPARE(without_time(read_file(report_path())), report_b);
        // A third run changes neither.
        QCOMPARE(run({a, QStringLiteral("-q")}).exit_code, 0);
        QCOMPARE(without_time(read_file(printed_report(ra))), report_a);
        QCOMPARE(without_time(read_file(printed_report(rb))), report_b);
        QCOMPARE(without_time(read_file(report_path())), report_a);
        remove_own_reports();
    }

    // Runs started at one moment, on two files in turn: each prints a report of its own that
    // holds its own file's verdict, and the usual name holds one of them, whole.
    void runs_started_together_each_get_their_own_verdict_data()
    {
        QTest::addColumn<int>("runs");
        QTest::newRow("two") << 2;
        QTest::newRow("fifty") << 50;
    }
    void runs_started_together_each_get_their_own_verdict()
    {
        QFETCH(int, runs);
        const QString files[2] = {
            write_file(QStringLiteral("junta_a.srt"), cues_of({"Você está esperando o ônibus?", "A gente se vê."})),
            write_file(QStringLiteral("junta_b.srt"), cues_of({"Vamos de autocarro, Marta.", "Bom dia."})),
        };
        QByteArray expected[2];
        // The expected reports come from serial runs first, then those runs' own reports are
        // removed, so the final count is of the concurrent runs only.
        for (int i = 0; i < 2; ++i)
            expected[i] = without_time(read_file(printed_report(run({files[i], QStringLiteral("-q")}))));
        QVERIFY(expected[0] != expected[1]);
        remove_own_reports();

        std::vector<std::unique_ptr<QProcess>> processes;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        // Every process is started before any is waited on, so the runs overlap.
        for (int i = 0; i < runs; ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->setProcessEnvironment(env);
            processes.back()->start(program, {files[i % 2], QStringLiteral("-q")});
        }
        QSet<QString> printed;
        for (int i = 0; i < runs; ++i) {
            QProcess &p = *processes[size_t(i)];
            // Each run gets 120 s, since up to fifty may compete.
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 0);
            const QString report = QString::fromLocal8Bit(p.readAllStandardOutput().trimmed());
            // No two runs may print the same report path.
            QVERIFY2(!printed.contains(report), qPrintable(report));
            printed.insert(report);
            // Run i examined files[i % 2], so its report must hold that file's verdict.
            QCOMPARE(without_time(read_file(report)), expected[i % 2]);
        }
        const QByteArray latest = without_time(read_file(report_path()));
        // The usual name must hold one complete report, not a blend of two.
        QVERIFY(latest == expected[0] || latest == expected[1]);
        // Each concurrent run left exactly one report of its own naming.
        QCOMPARE(own_reports().size(), runs);
        remove_own_reports();
    }

    // A run removes only reports of its own naming that are older than a day: newer ones,
    // other names, links and folders stay.
    void old_reports_of_our_naming_are_removed()
    {
        // 25 h and 23 h sit either side of the one-day limit.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-25 * 3600);
        const QDateTime recent = QDateTime::currentDateTime().addSecs(-23 * 3600);
        // A failed QVERIFY inside this lambda returns from the lambda only, not from the test.
        auto make = [&](const QString &name, const QDateTime &when) {
            const QString path = write_file(name, "Resultado: antigo\r\n");
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        };
        make(QStringLiteral("corvelo_relatorio-Ab12cd.txt"), old);
        // Only the old name with exactly six characters, and a leftover of a write to it, may go.
        make(QStringLiteral("corvelo_relatorio-Ab12cd.txt.x9Y8z7"), old); // a write of one, cut short
        make(QStringLiteral("corvelo_relatorio-Ef34gh.txt"), recent);
        // Seven characters after the dash do not match the naming, so this file stays though it is
        // old.
        make(QStringLiteral("corvelo_relatorio-Ef34ghi.txt"), old);
        make(QStringLiteral("outro_relatorio-Ab12cd.txt"), old);
        make(QStringLiteral("destino.txt"), old);
        // A link and a folder that carry the naming must both survive.
        QVERIFY(QFile::link(home.filePath(QStringLiteral("destino.txt")), home.filePath(QStringLiteral("corvelo_relatorio-Li12nk.txt"))));
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("corvelo_relatorio-Pa12st.txt")));
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        const Run r = run({sample, QStringLiteral("-q")});
        QCOMPARE(r.exit_code, 0);
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("corvelo_relatorio-Ab12cd.txt"))));
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("corvelo_relatorio-Ab12cd.txt.x9Y8z7"))));
        for (const char *kept : {"corvelo_relatorio-Ef34gh.txt", "corvelo_relatorio-Ef34ghi.txt", "outro_relatorio-Ab12cd.txt",
                                 "destino.txt", "corvelo_relatorio-Li12nk.txt", "corvelo_relatorio-Pa12st.txt"})
            QVERIFY2(QFileInfo(home.filePath(QString::fromLatin1(kept))).isSymLink()
                         || QFileInfo::exists(home.filePath(QString::fromLatin1(kept))),
                     kept);
        QVERIFY(QFileInfo::exists(printed_report(r)));
        for (const char *name : {"corvelo_relatorio-Ef34gh.txt", "corvelo_relatorio-Ef34ghi.txt", "outro_relatorio-Ab12cd.txt",
                                 "destino.txt", "corvelo_relatorio-Li12nk.txt"})
            QFile::remove(home.filePath(QString::fromLatin1(name)));
        QDir(home.path()).rmdir(QStringLiteral("corvelo_relatorio-Pa12st.txt"));
        remove_own_reports();
    }

    // What a killed run left of a write through a rename goes at the next run; leftovers of
    // other names, and recent ones (a write of another run may still be under way), stay.
    void leftovers_of_an_interrupted_write_are_removed()
    {
        // An hour old counts as an old leftover, while the one stamped now is too recent to
        // remove.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        auto make = [&](const QString &name, const QDateTime &when) {
            const QString path = write_file(name, "meio escrito");
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        };
        // Removed: a name the program writes, plus '.', plus six letters or digits. Kept: five
        // characters, an unknown base name, and a '-' inside the suffix.
        const char *removed[] = {"corvelo.ini.Qw12er", "corvelo_relatorio.txt.As34df", "palavras_ignoradas.txt.Zx56cv",
                                 "base_de_dados_externa.txt.Gh78jk", "corvelo_ignorados.zip.Ty90ui"};
        const char *kept[] = {"corvelo.ini.Qw12e", "outro.ini.Qw12er", "corvelo.ini.Qw-2er"};
        for (const char *n : removed)
            make(QString::fromLatin1(n), old);
        for (const char *n : kept)
            make(QString::fromLatin1(n), old);
        make(QStringLiteral("corvelo.ini.Nw12er"), QDateTime::currentDateTime());
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        QCOMPARE(run({sample, QStringLiteral("-q")}).exit_code, 0);
        for (const char *n : removed)
            QVERIFY2(!QFileInfo::exists(home.filePath(QString::fromLatin1(n))), n);
        // QFile::remove succeeding shows that the kept file was still there.
        for (const char *n : kept)
            QVERIFY2(QFile::remove(home.filePath(QString::fromLatin1(n))), n);
        QVERIFY(QFile::remove(home.filePath(QStringLiteral("corvelo.ini.Nw12er"))));
        remove_own_reports();
    }

    // A run killed while it wrote a file in place (in a folder that refuses new files) left the
    // old bytes in a copy; the next run keeps it, though it is named as a leftover of the
    // settings, and says where it is.
    void a_torn_write_in_place_keeps_its_copy()
    {
        // The settings file sits in a separate folder, while the copy of the old bytes goes to
        // home through the override below.
        QTemporaryDir shared;
        const QString target = shared.filePath(QStringLiteral("corvelo.ini"));
        const QByteArray old = "[Corvelo by Tolmeira]\r\nPerfil=3\r\n";
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        // Set in this process before the fork, so the child's write in place uses home as its
        // program folder.
        corvelo::set_program_folder_override(home.path() + u'/');
        // The child caps file size at 4096 bytes and restores SIGXFSZ's default action, so writing
        // 65536 bytes kills it part way. _exit skips this process's Qt teardown in the child.
        const pid_t child = ::fork();
        if (child == 0) {
            // Stopped by SIGXFSZ half way through the new bytes.
            const rlimit cap{rlim_t(4096), rlim_t(4096)};
            ::signal(SIGXFSZ, SIG_DFL);
            ::_exit(::setrlimit(RLIMIT_FSIZE, &cap) == 0 && corvelo::write_file_in_place(target, QByteArray(65536, 'x')) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        corvelo::set_program_folder_override(QString());
        // The child must have been killed by the signal; a normal exit would mean the write was
        // not torn.
        QVERIFY(WIFSIGNALED(status));
        const QStringList copies = QDir(home.path()).entryList({QStringLiteral("corvelo.ini.??????")}, QDir::Files);
        // Exactly one copy with a six-character suffix must be left in home.
        QCOMPARE(copies.size(), 1);
        const QString copy = home.filePath(copies.first());
        QFile aged(copy);
        // Aged by an hour, so it counts as an old leftover, which the next run must keep anyway.
        QVERIFY(aged.open(QIODevice::ReadWrite)
                && aged.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        aged.close();
        const Run r = run({QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt"), QStringLiteral("-q")});
        QCOMPARE(r.exit_code, 0);
        const QString said = QString::fromLocal8Bit(r.err);
        // Standard error must name both the settings file and the copy that holds its old bytes.
        QVERIFY2(said.contains(target) && said.contains(copy), qPrintable(said));
        QCOMPARE(read_file(copy), old);
        QVERIFY(QFile::remove(copy));
        // The copy has a companion ".origem" file, and removing it succeeds only if it exists.
        QVERIFY(QFile::remove(copy + QStringLiteral(".origem")));
        remove_own_reports();
    }

    // A name in Latin-1 bytes under a UTF-8 locale: the file is found and examined, and a
    // message about it shows its name read as Windows-1252.
    void a_file_named_in_latin1_is_examined()
    {
        // The name is passed to POSIX open as raw bytes, so nothing re-encodes it.
        auto write_raw = [&](const QByteArray &name, const QByteArray &bytes) {
            const QByteArray raw = QFile::encodeName(home.path()) + '/' + name;
            const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                if (::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size()))
                    qWarning("short write");
                ::close(fd);
            }
            return raw;
        };
        // The argument goes to the program as raw bytes: a shell hands them on as they are.
        auto run_raw = [&](const QByteArray &printf_name, QString *err) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(QString::fromLatin1(v));
            // Under a UTF-8 locale the Latin-1 bytes of the name are not valid UTF-8.
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            p.setProcessEnvironment(env);
            // In sh -c, $0 is the program, $1 the folder and $2 the printf escapes. printf turns
            // the octal escapes into raw bytes, and exec makes the shell's exit code the
            // program's.
            p.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"%s/$2\" \"$1\")\" -q"), program,
                     home.path(), QString::fromLatin1(printf_name)});
            p.waitForFinished(60000);
            *err = QString::fromUtf8(p.readAllStandardError());
            // An empty string stands for a failed run.
            return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput().trimmed()) : QString();
        };
        const QByteArray good = write_raw("a\xE7\xE3o.srt", cues_of({"Você está esperando o ônibus?"}));
        QString err;
        // Octal 347 and 343 are the bytes 0xE7 and 0xE3 of the name written above.
        const QString report = run_raw("a\\347\\343o.srt", &err);
        QVERIFY2(!report.isEmpty(), qPrintable(err));
        QVERIFY(!err.contains(QStringLiteral("não existe")));
        QVERIFY2(read_file(report).contains("Legenda com algumas palavras brasileiras"), qPrintable(report));
        // A single cue is refused. The message must show the name as "bç.srt" and must not claim
        // the file is missing.
        const QByteArray few = write_raw("b\xE7.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá.\r\n");
        QVERIFY(run_raw("b\\347.srt", &err).isEmpty());
        QVERIFY2(err.contains(QStringLiteral("bç.srt")) && !err.contains(QStringLiteral("não existe")), qPrintable(err));
        ::unlink(good.constData());
        ::unlink(few.constData());
        remove_own_reports();
    }

    // Names reach standard error with their control characters escaped: an entry or a file
    // named with escape sequences can neither retitle the terminal nor clear a batch log.
    void names_with_escape_sequences_are_shown_escaped()
    {
        QByteArray cues;
        for (int i = 1; i <= 6; ++i)
            cues += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
                    + QByteArray::number(i) + ",900\r\nVamos de autocarro.\r\n\r\n";
        // The first entry's name holds ESC and BEL sequences, and the examined-entry message must
        // show them escaped.
        const QString rar = write_file(QStringLiteral("nomes.rar"),
                                       fixtures::rar4_bytes({{"\x1b]0;apanhado\x07\x1b[2Jprimeira.srt", cues},
                                                             {"segunda.srt", cues}}));
        const Run r = run({rar, QStringLiteral("-q")});
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.err.contains("\\x1B]0;apanhado\\x07\\x1B[2Jprimeira.srt"), r.err.constData());
        // The missing file's name holds an ESC sequence and U+009B, which reaches the program as
        // its two UTF-8 bytes.
        const Run missing = run({home.filePath(QStringLiteral("\x1b[2J\x9b" "falta.srt")), QStringLiteral("-q")});
        QVERIFY(missing.exit_code != 0);
        QVERIFY2(missing.err.contains("\\x1B[2J\\x9Bfalta.srt"), missing.err.constData());
        // Neither run may let a raw ESC, BEL or C1 introducer reach standard error.
        for (const QByteArray &err : {r.err, missing.err}) {
            QVERIFY(!err.contains('\x1b'));
            QVERIFY(!err.contains('\x07'));
            QVERIFY(!err.contains("\xc2\x9b")); // C1 introducer in UTF-8
        }
    }

    // A FIFO or a device named as the subtitle is refused with its own message and never
    // read: the run ends at once instead of waiting for a writer.
    void special_files_are_refused_unread_data()
    {
        QTest::addColumn<QString>("name");
        // Both a FIFO named as a subtitle and one named as an archive must be refused.
        QTest::newRow("FIFO") << QStringLiteral("canal.srt");
        QTest::newRow("FIFO named as an archive") << QStringLiteral("canal.zip");
        QTest::newRow("device") << QString();
    }
    void special_files_are_refused_unread()
    {
        QFETCH(QString, name);
        // An empty name selects the /dev/null device instead of a FIFO.
        QString path = QStringLiteral("/dev/null");
        if (!name.isEmpty()) {
            path = home.filePath(name);
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const Run r = run({path, QStringLiteral("-q")});
        // Opening a FIFO to read would wait for a writer, so finishing at all shows the file was
        // never opened for reading.
        QVERIFY2(r.finished, "the quiet run waited on the file");
        QVERIFY(r.exit_code != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("não é um ficheiro comum")), r.err.constData());
        QVERIFY(!QString::fromUtf8(r.err).contains(QStringLiteral("não existe")));
    }

    void second_parameter_other_than_quiet_needs_a_display()
    {
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        // "-Q" is not "-q", so this is a window start, which fails with no display.
        const Run r = run({sample, QStringLiteral("-Q")});
        QVERIFY2(r.finished, "the run hung");
        QVERIFY(r.exit_code != 0);
        QVERIFY(!r.err.trimmed().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuietMode)
#include "test_quiet_mode.moc"
