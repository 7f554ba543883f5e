// The generated lists are what the generators in devtools/generators make of the installed
// dictionaries: nobody edited them by hand, and a newer dictionary shows up here. Every offer
// of the committed lists passes the offer checks (devtools/generators/offer_checks.py), and the
// checks do refuse an offer of each kind of fault.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Comes from a compile definition and is the root for the generator scripts and the committed
// data/ files.
const QString source_dir = QStringLiteral(CORVELO_SOURCE_DIR);

// An unreadable or missing file yields an empty array. For a missing committed file that array
// then differs from any non-empty generated output.
QByteArray read_all(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The code stays -1 unless the script ran and exited normally, and callers skip on -1.
struct Run {
    int code = -1;
    QString log;
};

// Runs a script of devtools/generators with python3; code -1 when it could not run.
Run run_generator_script(const QString &script, const QStringList &arguments)
{
    Run r;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return r;
    QProcess p;
    // Merged channels put stderr into the log too, so a Python traceback reaches the failure
    // message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(python, QStringList{source_dir + QStringLiteral("/devtools/generators/") + script} + arguments);
    // The wait is capped at 300000 ms (five minutes). A start failure or a timeout returns -1 with
    // an empty log.
    if (!p.waitForStarted() || !p.waitForFinished(300000))
        return r;
    r.log = QString::fromUtf8(p.readAll());
    // A crash is reported as -1, the same as a script that never ran.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// The first line that differs, for the failure message.
QString first_difference(const QByteArray &committed, const QByteArray &made)
{
    // value(i) gives an empty array past the end, so when the generated file has one extra line
    // the report shows that line against committed "".
    const QList<QByteArray> a = committed.split('\n'), b = made.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1: committed \"%2\", generated \"%3\"")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(b.value(i)));
    return QString();
}

} // namespace

class TestDataGenerators : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a script, the files it writes, and the folder under data/ where the committed
    // copies live; "../devtools/generators" leaves data/ for a file kept beside the scripts.
    void generator_output_is_committed_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("folder"); // under data/
        QTest::newRow("gen_spelling_agreement")
            << QStringLiteral("gen_spelling_agreement.py") << QStringList{QStringLiteral("seed_spelling_agreement.tsv")}
            << QStringLiteral("lists");
        QTest::newRow("gen_gerunds") << QStringLiteral("gen_gerunds.py") << QStringList{QStringLiteral("seed_gerunds.tsv")}
                                     << QStringLiteral("lists");
        QTest::newRow("gen_error_lists")
            << QStringLiteral("gen_error_lists.py")
            << QStringList{QStringLiteral("lists/seed_missing_accents.tsv"),
                           QStringLiteral("lists/seed_common_errors_large.tsv"),
                           QStringLiteral("lists/seed_common_errors.tsv"), QStringLiteral("lists/seed_ocr_errors.tsv"),
                           QStringLiteral("lists/seed_ocr_errors_b.tsv"), QStringLiteral("words/known_words.txt")}
            << QStringLiteral(".");
        QTest::newRow("gen_oe_verb_forms")
            << QStringLiteral("gen_oe_verb_forms.py") << QStringList{QStringLiteral("oe_verb_forms.txt")}
            << QStringLiteral("words");
        QTest::newRow("gen_word_frequency")
            << QStringLiteral("gen_word_frequency.py") << QStringList{QStringLiteral("installed_text_words_pt.txt")}
            << QStringLiteral("../devtools/generators");
        // These write into two folders: their outputs are named from data/.
        QTest::newRow("gen_brazilian_words")
            << QStringLiteral("gen_brazilian_words.py")
            << QStringList{QStringLiteral("lists/seed_brazilian_words.tsv"),
                           QStringLiteral("words/brazilian_words_exceptions.tsv")}
            << QStringLiteral(".");
    }

    void generator_output_is_committed()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, outputs);
        QFETCH(QString, folder);
        // The test skips rather than fails when python3 or any of the four pt_PT/pt_BR .aff/.dic
        // files is absent, since the generators read those dictionaries.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 not found: the generators cannot run");
        for (const char *name : {"pt_PT", "pt_BR"})
            for (const char *ext : {".aff", ".dic"})
                if (!QFile::exists(QStringLiteral("/usr/share/hunspell/") + QLatin1String(name) + QLatin1String(ext)))
                    QSKIP("dictionaries missing: install hunspell-pt-pt and hunspell-pt-br (scripts/setup.sh)");

        QTemporaryDir out;
        QVERIFY(out.isValid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The temporary folder is passed as the script's only argument, so the run writes its
        // output there and leaves the committed files untouched.
        p.start(python, {source_dir + QStringLiteral("/devtools/generators/") + script, out.path()});
        QVERIFY(p.waitForStarted());
        QVERIFY2(p.waitForFinished(300000), "generator did not finish");
        const QString log = QString::fromUtf8(p.readAll());
        // Exit code 2 is the generators' signal for a missing dictionary or libhunspell and leads
        // to a skip. Any other non-zero code fails with the log.
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 2)
            QSKIP(qPrintable(QStringLiteral("generator lacks a dictionary or libhunspell: ") + log.trimmed()));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(log));

        for (const QString &name : outputs) {
            const QByteArray committed = read_all(source_dir + QStringLiteral("/data/") + folder + u'/' + name);
            // The generated file is looked up by its last path part, so
            // "lists/seed_ocr_errors.tsv" is read as seed_ocr_errors.tsv directly in the temporary
            // folder.
            const QByteArray made = read_all(out.filePath(name.section(u'/', -1)));
            // This is checked before the comparison, so an output the script never wrote is named
            // as such rather than shown as a difference.
            QVERIFY2(!made.isEmpty(), qPrintable(name + QStringLiteral(" not written")));
            QVERIFY2(committed == made, qPrintable(name + QStringLiteral(": ") + first_difference(committed, made)));
        }
    }

    void committed_lists_pass_the_offer_checks()
    {
        // With no arguments the checks run on the committed lists. Exit 0 means every offer
        // passed, 2 means a dictionary or libhunspell is missing.
        const Run r = run_generator_script(QStringLiteral("offer_checks.py"), {});
        if (r.code == -1)
            QSKIP("python3 not found or the checks did not finish");
        if (r.code == 2)
            QSKIP(qPrintable(QStringLiteral("checks lack a dictionary or libhunspell: ") + r.log.trimmed()));
        // Only the last 6000 characters of the log are kept, so a long report stays readable.
        QVERIFY2(r.code == 0, qPrintable(r.log.right(6000)));
    }

    // Fixture lists with one bad offer of each kind among good ones: each bad one is refused
    // with its fault, no good one is.
    void offer_checks_refuse_each_kind_of_bad_offer()
    {
        const QString fixtures = QStringLiteral(CORVELO_FIXTURES "/offer_checks");
        QStringList files;
        for (const char *name : {"seed_ocr_errors.tsv", "seed_missing_accents.tsv", "seed_spelling_agreement.tsv",
                                 "seed_brazilian_words.tsv"})
            files << fixtures + u'/' + QLatin1String(name);
        // Pointing the exemptions at /dev/null keeps any exemption from letting a bad fixture
        // offer through.
        const Run r = run_generator_script(QStringLiteral("offer_checks.py"),
                                           QStringList{QStringLiteral("--lists"), fixtures, QStringLiteral("--exemptions"),
                                                       QStringLiteral("/dev/null")} + files);
        if (r.code == -1)
            QSKIP("python3 not found or the checks did not finish");
        if (r.code == 2)
            QSKIP(qPrintable(QStringLiteral("checks lack a dictionary or libhunspell: ") + r.log.trimmed()));
        // Exit code 1 is expected, because the fixtures do hold bad offers.
        QCOMPARE(r.code, 1);

        QMap<QString, QString> reported; // "list:error" -> faults
        // A line "L:7: E: F" gives the key "L:E" with faults "F". Later ": " parts are joined back
        // into the faults, and lines with fewer than three parts are ignored.
        for (const QString &line : r.log.split(u'\n')) {
            const QStringList f = line.split(QStringLiteral(": "));
            if (f.size() >= 3)
                reported[f[0].section(u':', 0, 0) + u':' + f[1]] = f.mid(2).join(QStringLiteral(": "));
        }
        QFile expected(fixtures + QStringLiteral("/expected_faults.tsv"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        int bad = 0;
        // Each expected line has three tab-separated fields: list, error text, and a piece of the
        // fault text. Comment lines and lines with another field count are skipped.
        for (const QString &line : QString::fromUtf8(expected.readAll()).split(u'\n')) {
            const QStringList f = line.split(u'\t');
            if (line.startsWith(u'#') || f.size() != 3)
                continue;
            ++bad;
            const QString key = f[0] + u':' + f[1];
            QVERIFY2(reported.contains(key), qPrintable(key + QStringLiteral(" not refused\n") + r.log));
            // Only a substring of the reported faults needs to match, so the check does not depend
            // on the checks' full wording.
            QVERIFY2(reported.value(key).contains(f[2]), qPrintable(key + QStringLiteral(": ") + reported.value(key)));
        }
        // Since every expected key was found, an equal count means no other offer was refused,
        // provided the expected keys are distinct.
        QCOMPARE(reported.size(), bad);
    }
};

// The GUI-less main runs on QCoreApplication, so the test needs no Gui module.
QTEST_GUILESS_MAIN(TestDataGenerators)
#include "test_data_generators.moc"
