// The program started as a batch job: "corvelo FILE -q" with no display.
#include "../core/archive_fixtures.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

struct Run {
    int exit_code = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;
};

} // namespace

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.start(program, args);
        Run r;
        r.finished = p.waitForFinished(60000);
        if (!r.finished)
            p.kill();
        r.exit_code = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    QString write_file(const QString &name, const QByteArray &bytes)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    QString report_path() const { return home.filePath(QStringLiteral("corvelo_relatorio.txt")); }
    QString lock_path() const { return home.filePath(QStringLiteral("corvelo_relatorio.lock")); }

    // The report's lines without the elapsed time of its last line.
    static QByteArray without_time(const QByteArray &report)
    {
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
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString printed_report(const Run &r) { return QString::fromLocal8Bit(r.out.trimmed()); }

    // A SubRip of many cues (long enough for two runs to overlap), its lines taken in turn.
    QString write_long_subtitle(const QString &name, const QList<QByteArray> &lines)
    {
        QByteArray b;
        for (int i = 1; i <= 3000; ++i) {
            const QByteArray t = QByteArray::number(i % 60).rightJustified(2, '0');
            const QByteArray m = QByteArray::number((i / 60) % 60).rightJustified(2, '0');
            b += QByteArray::number(i) + "\r\n00:" + m + ":" + t + ",000 --> 00:" + m + ":" + t
                 + ",900\r\n" + lines.at(i % lines.size()) + "\r\n\r\n";
        }
        return write_file(name, b);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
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
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QString report = QString::fromLocal8Bit(lines.first());
        QCOMPARE(QFileInfo(report).canonicalFilePath(), QFileInfo(report_path()).canonicalFilePath());
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> report_lines = bytes.trimmed().split('\n');
        QVERIFY(report_lines.last().startsWith("Resultado: "));
        // Profile "Rápida" was applied and stored.
        QFile ini(home.filePath(QStringLiteral("corvelo.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray settings = ini.readAll();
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
        QByteArray noise(4096, '\0');
        for (char &c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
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
        const Run r = run({path, QStringLiteral("-q")});
        QVERIFY2(r.finished, "the quiet run hung");
        QVERIFY(r.exit_code != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.trimmed().isEmpty());
        if (!reason.isEmpty())
            QVERIFY2(QString::fromUtf8(r.err).contains(reason), r.err.constData());
        QVERIFY(!QFile::exists(report_path()));
    }

    // The match lines of a report, without the last line (its elapsed time varies).
    QByteArray report_matches(const QString &file)
    {
        const Run r = run({file, QStringLiteral("-q")});
        if (!r.finished || r.exit_code != 0)
            return "falhou: " + r.err;
        QFile f(QString::fromLocal8Bit(r.out.trimmed()));
        if (!f.open(QIODevice::ReadOnly))
            return "sem relatório";
        QList<QByteArray> lines = f.readAll().split('\n');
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
        const QString position = QStringLiteral("%1").arg(line.indexOf(QStringLiteral("ônibus")) + 1, 5, 10, QLatin1Char('0'));
        QCOMPARE(position, QStringLiteral("00020"));
        QVERIFY2(report.contains(QStringLiteral("«P»") + position + QStringLiteral("«M»")), qPrintable(report));
    }

    void a_folder_is_not_a_subtitle()
    {
        const Run r = run({home.path(), QStringLiteral("-q")});
        QVERIFY(r.finished);
        QVERIFY(r.exit_code != 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("é uma pasta")), r.err.constData());
    }

    // Batch use (xargs -P): runs that overlap never share a report. The one holding the lock
    // writes the usual report, the other one of its own; each prints the path of its own.
    void two_runs_started_together_each_print_their_own_report()
    {
        const QString a = write_long_subtitle(QStringLiteral("longa_a.srt"),
                                              {"Você está esperando o ônibus?", "A gente se vê amanhã."});
        const QString b = write_long_subtitle(QStringLiteral("longa_b.srt"),
                                              {"Vamos pegar o trem, cara.", "Bom dia, Marta."});
        const Run alone_a = run({a, QStringLiteral("-q")});
        const Run alone_b = run({b, QStringLiteral("-q")});
        QCOMPARE(alone_a.exit_code, 0);
        QCOMPARE(alone_b.exit_code, 0);
        // Run alone, each takes the usual name (the lock was given back).
        QCOMPARE(printed_report(alone_b), QFileInfo(report_path()).absoluteFilePath());
        const QByteArray expected_b = without_time(read_file(report_path()));
        const Run again_a = run({a, QStringLiteral("-q")});
        const QByteArray expected_a = without_time(read_file(printed_report(again_a)));
        QVERIFY(expected_a != expected_b);

        // Runs started at one moment overlap almost always; a pair that did not (both took
        // the usual name one after the other) proves nothing and is started again.
        bool overlapped = false;
        for (int attempt = 0; attempt < 5 && !overlapped; ++attempt) {
            QProcess pa, pb;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(QString::fromLatin1(v));
            pa.setProcessEnvironment(env);
            pb.setProcessEnvironment(env);
            pa.start(program, {a, QStringLiteral("-q")});
            pb.start(program, {b, QStringLiteral("-q")});
            QVERIFY(pa.waitForFinished(60000));
            QVERIFY(pb.waitForFinished(60000));
            QCOMPARE(pa.exitCode(), 0);
            QCOMPARE(pb.exitCode(), 0);
            const QString ra = QString::fromLocal8Bit(pa.readAllStandardOutput().trimmed());
            const QString rb = QString::fromLocal8Bit(pb.readAllStandardOutput().trimmed());
            if (ra == rb)
                continue;
            overlapped = true;
            QCOMPARE(without_time(read_file(ra)), expected_a);
            QCOMPARE(without_time(read_file(rb)), expected_b);
            // One of them is the usual report; the other lies beside it.
            QVERIFY(ra == QFileInfo(report_path()).absoluteFilePath() || rb == QFileInfo(report_path()).absoluteFilePath());
            QCOMPARE(QFileInfo(ra).absolutePath(), QFileInfo(rb).absolutePath());
            QFile::remove(ra == QFileInfo(report_path()).absoluteFilePath() ? rb : ra);
        }
        QVERIFY2(overlapped, "no two runs overlapped in five tries");
        QVERIFY(!QFile::exists(lock_path()));
    }

    // While another run holds the report, a run writes one of its own and leaves the usual
    // one alone; a lock left by a run that died is taken over.
    void a_held_report_gives_a_report_of_its_own()
    {
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        write_file(QStringLiteral("corvelo_relatorio.txt"), "Resultado: de outra análise\r\n");
        {
            QLockFile held(lock_path());
            QVERIFY(held.tryLock(0));
            const Run r = run({sample, QStringLiteral("-q")});
            QCOMPARE(r.exit_code, 0);
            const QString own = printed_report(r);
            QVERIFY(own != QFileInfo(report_path()).absoluteFilePath());
            QCOMPARE(QFileInfo(own).absolutePath(), QFileInfo(report_path()).absolutePath());
            QVERIFY(QFileInfo(own).fileName().startsWith(QStringLiteral("corvelo_relatorio")));
            QVERIFY(read_file(own).endsWith("\r\n"));
            QVERIFY(without_time(read_file(own)).contains("Resultado: "));
            QCOMPARE(read_file(report_path()), QByteArray("Resultado: de outra análise\r\n"));
            QFile::remove(own);
            // A refused file removes nothing of the other run's report either.
            QVERIFY(run({home.filePath(QStringLiteral("nao-existe.srt")), QStringLiteral("-q")}).exit_code != 0);
            QCOMPARE(read_file(report_path()), QByteArray("Resultado: de outra análise\r\n"));
        }
        // A lock whose process is gone.
        write_file(QStringLiteral("corvelo_relatorio.lock"),
                   "2147483000\ncorvelo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        const Run r = run({sample, QStringLiteral("-q")});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(printed_report(r), QFileInfo(report_path()).absoluteFilePath());
    }

    // Names reach standard error with their control characters escaped: an entry or a file
    // named with escape sequences can neither retitle the terminal nor clear a batch log.
    void names_with_escape_sequences_are_shown_escaped()
    {
        QByteArray cues;
        for (int i = 1; i <= 6; ++i)
            cues += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
                    + QByteArray::number(i) + ",900\r\nVamos de autocarro.\r\n\r\n";
        const QString rar = write_file(QStringLiteral("nomes.rar"),
                                       fixtures::rar4_bytes({{"\x1b]0;apanhado\x07\x1b[2Jprimeira.srt", cues},
                                                             {"segunda.srt", cues}}));
        const Run r = run({rar, QStringLiteral("-q")});
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.err.contains("\\x1B]0;apanhado\\x07\\x1B[2Jprimeira.srt"), r.err.constData());
        const Run missing = run({home.filePath(QStringLiteral("\x1b[2J\x9b" "falta.srt")), QStringLiteral("-q")});
        QVERIFY(missing.exit_code != 0);
        QVERIFY2(missing.err.contains("\\x1B[2J\\x9Bfalta.srt"), missing.err.constData());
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
        QTest::newRow("FIFO") << QStringLiteral("canal.srt");
        QTest::newRow("FIFO named as an archive") << QStringLiteral("canal.zip");
        QTest::newRow("device") << QString();
    }
    void special_files_are_refused_unread()
    {
        QFETCH(QString, name);
        QString path = QStringLiteral("/dev/null");
        if (!name.isEmpty()) {
            path = home.filePath(name);
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const Run r = run({path, QStringLiteral("-q")});
        QVERIFY2(r.finished, "the quiet run waited on the file");
        QVERIFY(r.exit_code != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("não é um ficheiro comum")), r.err.constData());
        QVERIFY(!QString::fromUtf8(r.err).contains(QStringLiteral("não existe")));
    }

    void second_parameter_other_than_quiet_needs_a_display()
    {
        const QString sample = QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt");
        const Run r = run({sample, QStringLiteral("-Q")});
        QVERIFY2(r.finished, "the run hung");
        QVERIFY(r.exit_code != 0);
        QVERIFY(!r.err.trimmed().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuietMode)
#include "test_quiet_mode.moc"
