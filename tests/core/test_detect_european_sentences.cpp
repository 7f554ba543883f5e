// Correct European Portuguese gives no row, and true faults are still found: every sentence
// of tests/fixtures/european_sentences/*.txt, analysed as a subtitle of its own with every
// box a user can tick, gives no row; every finding of its *.tsv files is found, and nothing
// else on its sentence. The folder's README tells the format; each file is a class, so a new
// file needs no change here.
#include "analysis/analysis_run.h"
#include "database/rebuild.h"
#include "subtitles/subtitle_open.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace corvelo;

namespace {

const QString folder = QStringLiteral(CORVELO_FIXTURES "/european_sentences");

// The short cues after the sentence: a subtitle needs five cues to open.
const QStringList padding{QStringLiteral("Sim."), QStringLiteral("Pois."), QStringLiteral("Está bem."),
                          QStringLiteral("Até já.")};

// Normal mode, then advanced mode with its deep check ("Profundo"). "Tradução Auto" is left
// out: it lists on purpose every English word a machine translation left, and the post-pass
// does nothing else while it is ticked.
enum class Mode { Normal, Advanced };

const char *mode_name(Mode m)
{
    return m == Mode::Normal ? "normal" : "avançado";
}

struct Row {
    int cue = 0;
    QString message, word, suggestion;
    QString shown() const
    {
        return QStringLiteral("cue %1: %2 | \"%3\" -> \"%4\"").arg(cue).arg(message, word, suggestion);
    }
};

QString stamp(int ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// The sentence as cue 1 of a SubRip file ("|" a line break), the padding after it; every
// box of the mode ticked; the rows of the whole analysis. False with *failure.
bool analyse(const QString &sentence, Mode mode, QVector<Row> &rows, QString *failure)
{
    QStringList cues{sentence};
    cues << padding;
    QString srt;
    for (int i = 0; i < cues.size(); ++i) {
        QString text = cues.at(i);
        text.replace(u'|', QStringLiteral("\r\n"));
        srt += QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n\r\n")
                   .arg(i + 1)
                   .arg(stamp(1000 + 3000 * i), stamp(3500 + 3000 * i), text);
    }
    LoadedSubtitle subtitle;
    OpenContext ctx;
    ctx.show_messages = false;
    const OpenOutcome opened = open_subtitle_bytes(srt.toUtf8(), QStringLiteral("srt"), subtitle, ctx);
    if (!opened.opened()) {
        *failure = QStringLiteral("not opened: ") + opened.message;
        return false;
    }
    DatabaseCategoryBoxes boxes = DatabaseCategoryBoxes::all_ticked();
    boxes.chkTraduAuto = false;
    ErrorDatabase database;
    database.mode.advanced = mode != Mode::Normal;
    QStringList log;
    if (!rebuild_error_database(database, &subtitle, boxes, log, 0, failure))
        return false;
    ErrorRows found;
    found.subtitle_texts = &subtitle.subtitle_texts;
    AnalysisJob job;
    job.subtitle = &subtitle;
    job.database = &database;
    job.rows = &found;
    job.options = AnalysisOptions::every_normal_box();
    job.post_pass_options.chkOutrosErros = true;
    job.post_pass_options.deep_check = mode == Mode::Advanced;
    const AnalysisResult r = run_analysis(job);
    if (r.end != RunEnd::Finished) {
        *failure = r.failure;
        return false;
    }
    for (const Tlinhas_erro &t : found.rows)
        rows.append({t.linha.toInt(), t.mensagem_erro.trimmed(), t.palavra_erro, t.sugestao});
    return true;
}

// A line of a fixture file, with where it stands and its expected-failure mark.
struct FixtureLine {
    QString file;
    int number = 0;
    QString owner; // "@owner " at the start: expected to fail until that work lands
    QString text;
};

QVector<FixtureLine> fixture_lines(const QString &pattern)
{
    QVector<FixtureLine> out;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            FixtureLine fl{name, i + 1, QString(), line};
            if (line.startsWith(u'@')) {
                const qsizetype blank = line.indexOf(u' ');
                fl.owner = line.mid(1, blank - 1);
                fl.text = line.mid(blank + 1);
            }
            out.append(fl);
        }
    }
    return out;
}

struct Finding {
    QString word, kind, suggestion;
    bool check_suggestion = false;
    bool matches(const Row &r) const
    {
        if (r.cue != 1 || r.word != word || !r.message.contains(kind))
            return false;
        return !check_suggestion || r.suggestion == suggestion;
    }
};

const QVector<Mode> modes{Mode::Normal, Mode::Advanced};

} // namespace

Q_DECLARE_METATYPE(Mode)

class TestDetectEuropeanSentences : public QObject {
    Q_OBJECT
private slots:

    void correct_sentence_gives_no_row_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<Mode>("mode");
        const QVector<FixtureLine> lines = fixture_lines(QStringLiteral("*.txt"));
        QVERIFY(!lines.isEmpty());
        for (const FixtureLine &l : lines)
            for (Mode m : modes)
                QTest::addRow("%s:%d (%s)", qPrintable(l.file), l.number, mode_name(m))
                    << l.text << l.owner << m;
    }
    void correct_sentence_gives_no_row()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, owner);
        QFETCH(Mode, mode);
        QVector<Row> rows;
        QString failure;
        QVERIFY2(analyse(sentence, mode, rows, &failure), qPrintable(failure));
        QStringList shown;
        for (const Row &r : rows)
            shown << r.shown();
        if (!owner.isEmpty())
            QEXPECT_FAIL("", qPrintable(QStringLiteral("waits for ") + owner), Continue);
        QVERIFY2(rows.isEmpty(), qPrintable(sentence + QStringLiteral("\n") + shown.join(u'\n')));
    }

    void true_findings_are_found_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<Mode>("mode");
        const QVector<FixtureLine> lines = fixture_lines(QStringLiteral("*.tsv"));
        QVERIFY(!lines.isEmpty());
        QSet<QString> seen;
        for (const FixtureLine &l : lines) {
            const QString sentence = l.text.section(u'\t', 0, 0);
            if (seen.contains(sentence))
                continue;
            seen.insert(sentence);
            for (Mode m : modes)
                QTest::addRow("%s:%d (%s)", qPrintable(l.file), l.number, mode_name(m))
                    << sentence << l.owner << m;
        }
    }
    // Every finding of the sentence (all its lines of every *.tsv file) is found, nothing else.
    void true_findings_are_found()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, owner);
        QFETCH(Mode, mode);
        QVector<Finding> expected;
        for (const FixtureLine &l : fixture_lines(QStringLiteral("*.tsv"))) {
            const QStringList f = l.text.split(u'\t');
            if (f.value(0) != sentence)
                continue;
            QVERIFY2(f.size() == 3 || f.size() == 4,
                     qPrintable(QStringLiteral("%1:%2: 3 or 4 fields").arg(l.file).arg(l.number)));
            Finding e{f.at(1), f.at(2), f.value(3), f.size() == 4};
            if (e.suggestion == QLatin1String("(nenhuma)"))
                e.suggestion.clear();
            // "avançado:" before the kind: a finding of advanced mode only (the deep check).
            const QString advanced_only = QStringLiteral("avançado:");
            if (e.kind.startsWith(advanced_only)) {
                if (mode != Mode::Advanced)
                    continue;
                e.kind = e.kind.mid(advanced_only.size());
            }
            expected.append(e);
        }
        QVector<Row> rows;
        QString failure;
        QVERIFY2(analyse(sentence, mode, rows, &failure), qPrintable(failure));
        QStringList problems;
        for (const Finding &e : expected)
            if (std::none_of(rows.begin(), rows.end(), [&](const Row &r) { return e.matches(r); }))
                problems << QStringLiteral("missing: \"%1\" %2 -> \"%3\"").arg(e.word, e.kind, e.suggestion);
        for (const Row &r : rows)
            if (std::none_of(expected.begin(), expected.end(), [&](const Finding &e) { return e.matches(r); }))
                problems << QStringLiteral("not expected: ") + r.shown();
        if (!owner.isEmpty())
            QEXPECT_FAIL("", qPrintable(QStringLiteral("waits for ") + owner), Continue);
        QVERIFY2(problems.isEmpty(), qPrintable(sentence + QStringLiteral("\n") + problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestDetectEuropeanSentences)
#include "test_detect_european_sentences.moc"
