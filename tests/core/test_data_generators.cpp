// The generated lists are what the generators in tools/generators make of the installed
// dictionaries: nobody edited them by hand, and a newer dictionary shows up here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString source_dir = QStringLiteral(CORVELO_SOURCE_DIR);

QByteArray read_all(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line that differs, for the failure message.
QString first_difference(const QByteArray &committed, const QByteArray &made)
{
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
        p.start(python, {source_dir + QStringLiteral("/tools/generators/") + script, out.path()});
        QVERIFY(p.waitForStarted());
        QVERIFY2(p.waitForFinished(300000), "generator did not finish");
        const QString log = QString::fromUtf8(p.readAll());
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 2)
            QSKIP(qPrintable(QStringLiteral("generator lacks a dictionary or libhunspell: ") + log.trimmed()));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(log));

        for (const QString &name : outputs) {
            const QByteArray committed = read_all(source_dir + QStringLiteral("/data/") + folder + u'/' + name);
            const QByteArray made = read_all(out.filePath(name.section(u'/', -1)));
            QVERIFY2(!made.isEmpty(), qPrintable(name + QStringLiteral(" not written")));
            QVERIFY2(committed == made, qPrintable(name + QStringLiteral(": ") + first_difference(committed, made)));
        }
    }
};

QTEST_GUILESS_MAIN(TestDataGenerators)
#include "test_data_generators.moc"
