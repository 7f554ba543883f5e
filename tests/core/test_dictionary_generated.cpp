// The generated dictionaries: the generator still runs on the installed Hunspell dictionaries,
// a sample of what it writes is accepted by the dictionary it came from and is in the order
// the program reads without sorting, and a dictionary-mode analysis with the dictionaries of
// this build finds exactly the misspelt words of a fixture.
#include "analysis/analysis_run.h"
#include "analysis/dictionary_check.h"
#include "database/builtin_lists.h"
#include "database/dictionaries.h"
#include "subtitles/subtitle_open.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#ifdef CORVELO_HAVE_HUNSPELL
#include <hunspell/hunspell.h>
#endif

using namespace corvelo;

namespace {

// Runs the dictionary generator and checks its output in one slot, and in another checks an
// analysis with the dictionaries of this build. The first slot runs the Python generator on every
// 40th lemma into a temporary folder. For each .pal file it checks that the words rise strictly
// ignoring case and that each word maps back to its file's own bucket key. With libhunspell, it
// also spell-checks every 25th word against the Speller of its variant. The second slot loads the
// built dictionaries for a fixture subtitle and compares the dictionary-mode rows with four
// expected misspellings. The two helpers above share only the fixed Hunspell folder.
const QString source_dir = QStringLiteral(CORVELO_SOURCE_DIR);
const QString hunspell_dir = QStringLiteral("/usr/share/hunspell/");

// True only when all four .aff and .dic files are present; a single missing file makes the
// generator test skip rather than fail.
bool dictionaries_installed()
{
    for (const char *name : {"pt_PT.aff", "pt_PT.dic", "pt_BR.aff", "pt_BR.dic"})
        if (!QFile::exists(hunspell_dir + QLatin1String(name)))
            return false;
    return true;
}

// A leading UTF-8 byte-order mark is cut so the first word compares and spell-checks without it.
// Empty lines, including the one after a final newline, are dropped. An unreadable file gives an
// empty list, which the caller's non-empty check reports.
QStringList file_words(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

#ifdef CORVELO_HAVE_HUNSPELL
// Owns one Hunspell handle built from the .aff and .dic of the given name in the Hunspell folder;
// copying is deleted so the destructor frees the handle exactly once.
class Speller {
public:
    explicit Speller(const char *name)
        : h_(Hunspell_create((hunspell_dir + QLatin1String(name) + QLatin1String(".aff")).toLocal8Bit().constData(),
                             (hunspell_dir + QLatin1String(name) + QLatin1String(".dic")).toLocal8Bit().constData()))
    {
    }
    ~Speller() { Hunspell_destroy(h_); }
    Speller(const Speller &) = delete;
    Speller &operator=(const Speller &) = delete;
    // A nonzero result from Hunspell_spell means the word is accepted; the word is passed as its
    // UTF-8 bytes.
    bool ok(const QString &w) const { return Hunspell_spell(h_, w.toUtf8().constData()) != 0; }

private:
    Hunhandle *h_;
};
#endif

} // namespace

class TestDictionaryGenerated : public QObject {
    Q_OBJECT

private slots:
    void generator_runs_and_its_words_are_accepted()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Both python3 and the four Hunspell files are needed; without either, the test is
        // skipped, not failed.
        if (python.isEmpty() || !dictionaries_installed())
            QSKIP("python3 or the pt_PT/pt_BR dictionaries missing (scripts/setup.sh installs them)");
        QTemporaryDir out;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Every 40th lemma: the same code paths in a few seconds.
        p.start(python, {source_dir + QStringLiteral("/devtools/generators/gen_dictionaries.py"), out.path(),
                         QStringLiteral("--every"), QStringLiteral("40")});
        // Waits at most 300000 ms, five minutes; a timeout fails here, before the output is read.
        QVERIFY(p.waitForFinished(300000));
        const QString log = QString::fromUtf8(p.readAll());
        // MergedChannels puts stderr into the same log, so a failing run shows the generator's
        // whole output in the message.
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(log));

        const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.pal")}, QDir::Files);
        // More than 100 files, and at least one file for each prefix below, show that every kind
        // of dictionary was written.
        QVERIFY(files.size() > 100);
        for (const char *kind : {"a-", "ext_", "br_", "nome_", "nome_br_"})
            QVERIFY2(!files.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(kind))).isEmpty(), kind);

        // Counts the words that were spell-checked; it stays zero without libhunspell.
        int checked = 0;
#ifdef CORVELO_HAVE_HUNSPELL
        const Speller pt("pt_PT"), br("pt_BR");
#endif
        for (const QString &name : files) {
            const QStringList words = file_words(out.filePath(name));
            QVERIFY2(!words.isEmpty(), qPrintable(name));
            // In the order the program takes without sorting: strictly rising, ignoring case.
            for (qsizetype i = 1; i < words.size(); ++i)
                QVERIFY2(compare_ignoring_case(words[i - 1].toUtf8(), words[i].toUtf8()) < 0,
                         qPrintable(name + QStringLiteral(": ") + words[i - 1] + QStringLiteral(" / ") + words[i]));
            // chopped(4) drops the ".pal" extension; the rest is the key that loaded_bucket_key
            // must rebuild for every word in the file.
            const QString key = name.chopped(4);
            for (const QString &w : words) {
                // The kind is taken from the key. "br_" is tested first, so "nome_br_" counts as
                // Brazilian; then "ext_" means Extended, and anything else is Plain. With the
                // character before the first hyphen and the word's length, the kind must give back
                // this file's key, so each word sits where the program looks for it.
                QCOMPARE(loaded_bucket_key(key.contains(QLatin1String("br_")) ? DictionaryKind::Brazilian
                                           : key.contains(QLatin1String("ext_")) ? DictionaryKind::Extended
                                                                                 : DictionaryKind::Plain,
                                           key.at(key.indexOf(u'-') - 1), int(w.size())),
                         key);
            }
#ifdef CORVELO_HAVE_HUNSPELL
            // A sample: every 25th word of every file.
            const bool brazilian = key.contains(QLatin1String("br_"));
            // Samples every 25th word from the first one, checking it against pt_BR when the key
            // has "br_" and against pt_PT otherwise.
            for (qsizetype i = 0; i < words.size(); i += 25) {
                const QString &w = words[i];
                QVERIFY2(brazilian ? br.ok(w) : pt.ok(w), qPrintable(name + QStringLiteral(": ") + w));
                ++checked;
            }
#endif
        }
#ifdef CORVELO_HAVE_HUNSPELL
        // More than 1000 checks show the sample reached enough files. Without libhunspell the test
        // ends in a skip, so the missing check stays visible.
        QVERIFY(checked > 1000);
#else
        QSKIP("built without libhunspell: the generated words were not spell-checked");
#endif
    }

    void analysis_finds_the_misspelt_words_of_a_fixture()
    {
        // Reads the dictionaries of this build, not the generator output above; the plain image
        // file is the one whose presence is checked.
        const QString folder = QStringLiteral(CORVELO_DICTIONARY_DIR) + u'/';
        if (!QFile::exists(folder + dictionary_image_file_name(DictionaryKind::Plain)))
            QSKIP("the dictionaries were not generated (python3, hunspell-pt-pt, hunspell-pt-br)");
        LoadedSubtitle sub;
        QFile f(QStringLiteral(CORVELO_FIXTURES "/dictionary/erros_ortograficos.srt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The outcome itself is not checked; the count of 15 cues shows the fixture opened as
        // expected.
        const OpenOutcome opened = open_subtitle_bytes(f.readAll(), QStringLiteral("srt"), sub);
        QVERIFY(sub.count() == 15);
        Q_UNUSED(opened);

        QTemporaryDir user;
        DictionaryRun run;
        DictionaryFolders folders;
        folders.shipped = folder;
        folders.user = user.path() + u'/';
        // The user folder is a fresh temporary directory, so it starts empty.
        const DictionaryLoadResult loaded = load_dictionary_run(run, sub, folders, false, true, user.path() + u'/');
        QVERIFY(loaded.complete());
        // More than 900000 loaded words show the full dictionaries were read, not a sample.
        QVERIFY(run.buckets.total() > 900000);

        ErrorRows rows;
        QCOMPARE(run_dictionary_mode(sub, run, rows).end, RunEnd::Finished);
        QStringList found;
        for (const Tlinhas_erro &r : rows.rows)
            found << r.linha + u' ' + r.palavra_erro;
        // Each row is its line text plus its word, in row order.
        QCOMPARE(found, (QStringList{"07 nao", "09 esperiência", "11 tambem", "12 reuniao"}));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryGenerated)
#include "test_dictionary_generated.moc"
