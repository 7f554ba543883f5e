// The program started as a batch job: "corvelo FILE -q" with no display.
#include "../core/archive_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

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
    QTemporaryDir home; // the program lives here, so its program folder is private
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

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        program = home.filePath(QStringLiteral("corvelo"));
        QVERIFY(QFile::copy(QStringLiteral(CORVELO_BINARY), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

    void a_folder_is_not_a_subtitle()
    {
        const Run r = run({home.path(), QStringLiteral("-q")});
        QVERIFY(r.finished);
        QVERIFY(r.exit_code != 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("é uma pasta")), r.err.constData());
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
