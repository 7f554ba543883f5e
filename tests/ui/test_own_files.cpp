// The program's own files replaced by a FIFO or by a link to /dev/zero: every start of the
// window (and an examination, for the files it reads) and every quiet run ends at once, says
// which file it left alone, and goes on without it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

struct Run {
    bool finished = false;
    int exit_code = -1;
    QString out;
    QString err;
};

} // namespace

class TestOwnFiles : public QObject {
    Q_OBJECT
    // A copy of the program with its two modules, so that its program folder is this one.
    QTemporaryDir home{QFileInfo(u8(CORVELO_BINARY)).absolutePath() + u8("/proprios-XXXXXX")};
    QString program;

    Run run(const QStringList &args, bool window, bool examine = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD", "CORVELO_DRIVER"})
            env.remove(u8(v));
        if (window) {
            env.insert(u8("QT_QPA_PLATFORM"), u8("offscreen"));
            env.insert(u8("LD_PRELOAD"), u8(CORVELO_WINDOW_PRELOAD));
            env.insert(u8("CORVELO_DRIVER"), examine ? u8("examine") : u8("messages"));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        Run r;
        // Only a hang guard: a start or a run takes well under a second.
        r.finished = p.waitForFinished(60000);
        if (!r.finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        r.exit_code = p.exitCode();
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    void put_special(const QString &path, const QString &kind)
    {
        QFile::remove(path);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(u8("/dev/zero"), path));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        const QString build = QFileInfo(u8(CORVELO_BINARY)).absolutePath() + u'/';
        program = home.filePath(u8("corvelo"));
        QVERIFY(QFile::copy(u8(CORVELO_BINARY), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char *module : {"libcorvelo_archives.so", "libcorvelo_window.so"})
            QVERIFY(QFile::copy(build + u8(module), home.filePath(u8(module))));
    }

    void special_files_are_left_alone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("examine");
        struct Row {
            const char *name;
            bool window, advanced, told;
            bool examine = false; // the window examines the sample, with "DB externa" ticked
        };
        const Row rows[] = {
            {"corvelo.ini", true, false, true},
            {"corvelo.ini", false, false, true},
            {"palavras_ignoradas.txt", true, true, true},
            {"palavras_ignoradas.txt", false, true, true},
            {"correccoes_automaticas.txt", true, false, true},
            {"corvelo.glifos", true, false, true},
            {"corvelo_ignorados.zip", false, false, true},
            {"base_de_dados_externa.txt", true, false, true, true},
            {"base_de_dados_externa.txt", false, false, false}, // a quiet run never reads it
            // Written, never read: the report under its usual name and the lock of older runs.
            {"corvelo_relatorio.txt", false, false, false},
            {"corvelo_relatorio.lock", false, false, false},
        };
        for (const Row &r : rows)
            for (const char *kind : {"fifo", "zero"})
                QTest::addRow("%s as %s, %s", r.name, kind,
                              r.examine ? "window examination" : r.window ? "window start" : "quiet run")
                    << u8(r.name) << r.window << r.advanced << r.told << r.examine;
    }
    void special_files_are_left_alone()
    {
        QFETCH(QString, name);
        QFETCH(bool, window);
        QFETCH(bool, advanced);
        QFETCH(bool, told);
        QFETCH(bool, examine);
        const QString kind = QString::fromLatin1(QTest::currentDataTag()).contains(u8(" as fifo")) ? u8("fifo") : u8("zero");
        const QString ini = home.filePath(u8("corvelo.ini"));
        QFile::remove(ini);
        if (advanced || examine) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(advanced ? "[Corvelo by Tolmeira]\r\nAvancado=sim\r\n" : "[Corvelo by Tolmeira]\r\nDdExterna=sim\r\n");
        }
        const QString special = home.filePath(name);
        put_special(special, kind);
        const QString sample = u8(CORVELO_SOURCE_DIR "/data/samples/dialogo_brasileiro.srt");
        const Run r = examine ? run({sample}, true, true) : window ? run({}, true) : run({sample, u8("-q")}, false);
        QFile::remove(special);
        QFile::remove(ini);
        QVERIFY2(r.finished, qPrintable(u8("hung; said: ") + r.out + r.err));
        QVERIFY2(r.exit_code == 0, qPrintable(r.out + r.err));
        const QString said = window ? r.out : r.err;
        if (window)
            QVERIFY2(r.out.contains(examine ? u8("driver: examined") : u8("driver: shown")), qPrintable(r.out + r.err));
        else
            QVERIFY2(r.out.trimmed().endsWith(u8(".txt")), qPrintable(r.out + r.err)); // the report's path
        if (told)
            QVERIFY2(said.contains(special) && said.contains(u8("não é um ficheiro comum")), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestOwnFiles)
#include "test_own_files.moc"
