// The two sample dialogues (one Brazilian, the same in European Portuguese) through the
// rebuild and the database search: the quiet run gives the Brazilian one the Brazilian
// verdict, none of the Brazilian-Portuguese lists finds anything in the European one, and
// the translator signatures tell the two apart by their credit lines; a file of European
// words that look Brazilian gets no Brazilian finding.
#include "analysis/analysis_run.h"
#include "analysis/analysis_texts.h"
#include "analysis/translator_origin.h"
#include "database/database_texts.h"
#include "database/rebuild.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "subtitles/subtitle_open.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

const char *const brazilian_sample = ":/data/samples/dialogo_brasileiro.srt";
const char *const european_sample = ":/data/samples/dialogo_europeu.srt";

struct SampleRun {
    LoadedSubtitle subtitle;
    ErrorDatabase database;
    ErrorRows rows;
    DetectorTable no_detectors;
    std::atomic<bool> stop{false};
    AnalysisResult result;
    QString failure;

    // Opens the sample, rebuilds the database with the given boxes (quiet mode: the quiet
    // rebuild) and runs the database search.
    bool run(const char *sample, const DatabaseCategoryBoxes &boxes, bool quiet)
    {
        QFile f(QString::fromLatin1(sample));
        if (!f.open(QIODevice::ReadOnly)) {
            failure = QStringLiteral("cannot read the sample");
            return false;
        }
        const OpenOutcome opened = open_subtitle_bytes(f.readAll(), QStringLiteral("srt"), subtitle);
        if (!opened.opened()) {
            failure = QStringLiteral("sample refused: ") + opened.message;
            return false;
        }
        database.mode.quiet = quiet;
        QStringList log;
        QString error;
        if (!rebuild_error_database(database, &subtitle, boxes, log, 0, &error)) {
            failure = QStringLiteral("rebuild: ") + error;
            return false;
        }
        rows.subtitle_texts = &subtitle.subtitle_texts;
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        job.detectors = &no_detectors;
        job.stop = &stop;
        job.quiet_mode = quiet;
        AnalysisHooks hooks;
        hooks.post_pass = [] {};
        result = run_analysis(job, hooks);
        if (result.end != RunEnd::Finished) {
            failure = QStringLiteral("run did not finish: ") + result.failure;
            return false;
        }
        return true;
    }
};

QString verdict(const char *text)
{
    return QStringLiteral("Resultado: ") + QString::fromUtf8(text);
}

// Every category box of the Brazilian-Portuguese lists.
DatabaseCategoryBoxes brazilian_portuguese_boxes()
{
    DatabaseCategoryBoxes b;
    b.chkConverterSintaxe = true;
    b.chkConstFrase = true;
    b.chkPalavrasBrasileiras = true;
    b.cbPalavrasGerundio = true;
    b.chkPodeSerBr = true;
    b.chkUtilizacao3Pessoa = true;
    b.chkIdiomaDiferente = true;
    b.chkDdExterna = false;
    return b;
}

} // namespace

class TestDataSamples : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        set_ui(&quiet_);
    }

    void samples_are_long_enough_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::newRow("brazilian") << QString::fromLatin1(brazilian_sample);
        QTest::newRow("european") << QString::fromLatin1(european_sample);
    }
    void samples_are_long_enough()
    {
        QFETCH(QString, sample);
        QFile f(sample);
        QVERIFY(f.open(QIODevice::ReadOnly));
        LoadedSubtitle s;
        QVERIFY(open_subtitle_bytes(f.readAll(), QStringLiteral("srt"), s).opened());
        QVERIFY2(s.subtitle_texts.size() >= 40, qPrintable(QString::number(s.subtitle_texts.size())));
    }

    void quiet_run_calls_the_brazilian_dialogue_brazilian()
    {
        SampleRun r;
        QVERIFY2(r.run(brazilian_sample, {}, true), qPrintable(r.failure));
        QCOMPARE(r.result.verdict.text, verdict(texts::verdict_brazilian));
        QVERIFY2(r.result.verdict_count_b >= 20, qPrintable(QString::number(r.result.verdict_count_b)));
        QCOMPARE(r.result.verdict_count_a, 0);
    }

    void quiet_run_finds_nothing_in_the_european_dialogue()
    {
        SampleRun r;
        QVERIFY2(r.run(european_sample, {}, true), qPrintable(r.failure));
        QCOMPARE(r.result.verdict_count_b, 0);
        QCOMPARE(r.result.match_count, 0);
        QCOMPARE(r.result.verdict.text, verdict(texts::verdict_nothing_found));
    }

    // With every Brazilian-Portuguese box ticked the European dialogue still has no finding
    // of these lists, while the Brazilian one has findings of each main kind.
    void brazilian_portuguese_lists_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("brazilian");
        QTest::newRow("brazilian") << QString::fromLatin1(brazilian_sample) << true;
        QTest::newRow("european") << QString::fromLatin1(european_sample) << false;
    }
    void brazilian_portuguese_lists()
    {
        QFETCH(QString, sample);
        QFETCH(bool, brazilian);
        SampleRun r;
        const QByteArray path = sample.toLatin1();
        QVERIFY2(r.run(path.constData(), brazilian_portuguese_boxes(), false), qPrintable(r.failure));
        QSet<QString> messages;
        QStringList found;
        for (const Tlinhas_erro &row : r.rows.rows) {
            messages.insert(row.mensagem_erro.trimmed());
            found << row.mensagem_erro + row.palavra_erro;
        }
        if (!brazilian) {
            QVERIFY2(r.rows.rows.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
            return;
        }
        const char *const keys[] = {"brazilian_words_message", "syntax_conversion", "sentence_construction",
                                    "gerunds", "third_person_usage", "maybe_brazilian"};
        for (const char *key : keys) {
            QString text;
            for (const auto &c : texts::category_texts)
                if (qstrcmp(c.key, key) == 0)
                    text = QString::fromUtf8(c.text);
            QVERIFY2(messages.contains(text), key);
        }
    }

    // Words that are also European Portuguese in their usual sense (the beach "banheiro", the
    // verb in "que se equipe", "nervo vestibular", "trem de aterragem", "terno orgulho",
    // "Siri", "quatorze"...) are never counted as Brazilian: no row, no report line, no
    // verdict, in the quiet run and with every Brazilian-Portuguese box ticked.
    void european_senses_are_not_brazilian_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("quiet");
        // european_senses_vocabulary: the words that left the Brazilian list, and the
        // European words that Brazilian verbs would make ("surte", "logo", "checa").
        for (const char *name : {"european_senses", "european_senses_vocabulary"}) {
            QTest::addRow("%s, quiet", name) << QString::fromLatin1(name) << true;
            QTest::addRow("%s, every Brazilian-Portuguese box", name) << QString::fromLatin1(name) << false;
        }
    }
    void european_senses_are_not_brazilian()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, quiet);
        const QByteArray path = QByteArray(CORVELO_FIXTURES) + "/subtitles/" + fixture.toLatin1() + ".srt";
        SampleRun r;
        QVERIFY2(r.run(path.constData(), quiet ? DatabaseCategoryBoxes{} : brazilian_portuguese_boxes(), quiet),
                 qPrintable(r.failure));
        QVERIFY(r.subtitle.subtitle_texts.size() >= 5);
        const QString brazilian = to_qstring(texts::brazilian_words_message);
        QStringList flagged;
        for (const Tlinhas_erro &row : r.rows.rows)
            if (row.mensagem_erro.startsWith(brazilian))
                flagged << row.palavra_erro;
        for (const QString &line : r.result.quiet_match_lines)
            if (line.contains(brazilian))
                flagged << line;
        QVERIFY2(flagged.isEmpty(), qPrintable(flagged.join(QLatin1String("; "))));
        QCOMPARE(r.result.verdict_count_b, 0);
        QVERIFY2(r.result.verdict.text != verdict(texts::verdict_brazilian)
                     && r.result.verdict.text != verdict(texts::verdict_some_brazilian),
                 qPrintable(r.result.verdict.text));
    }

    // Everyday Brazilian dialogue in inflected forms (plurals, feminines, every tense): each
    // subtitle has a Brazilian-word finding in the quiet run; its European version, line for
    // line, has no finding of the Brazilian-Portuguese lists.
    void inflected_brazilian_dialogue_is_found_line_by_line()
    {
        SampleRun r;
        const QByteArray path = QByteArray(CORVELO_FIXTURES) + "/subtitles/dialogo_flexoes_br.srt";
        QVERIFY2(r.run(path.constData(), {}, true), qPrintable(r.failure));
        const QString brazilian = to_qstring(texts::brazilian_words_message);
        QSet<int> found;
        for (const Tlinhas_erro &row : r.rows.rows)
            if (row.mensagem_erro.startsWith(brazilian))
                found.insert(row.linha.toInt());
        QStringList missed;
        for (int i = 1; i <= int(r.subtitle.subtitle_texts.size()); ++i)
            if (!found.contains(i))
                missed << QStringLiteral("%1 \"%2\"").arg(i).arg(r.subtitle.subtitle_texts.at(i - 1));
        QVERIFY2(missed.isEmpty(), qPrintable(QLatin1String("no finding in: ") + missed.join(QLatin1String("; "))));
        QCOMPARE(r.result.verdict.text, verdict(texts::verdict_brazilian));
    }

    void inflected_european_dialogue_has_no_finding_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("quiet") << true;
        QTest::newRow("every Brazilian-Portuguese box") << false;
    }
    void inflected_european_dialogue_has_no_finding()
    {
        QFETCH(bool, quiet);
        SampleRun r;
        const QByteArray path = QByteArray(CORVELO_FIXTURES) + "/subtitles/dialogo_flexoes_pt.srt";
        QVERIFY2(r.run(path.constData(), quiet ? DatabaseCategoryBoxes{} : brazilian_portuguese_boxes(), quiet),
                 qPrintable(r.failure));
        QStringList found;
        for (const Tlinhas_erro &row : r.rows.rows)
            found << row.linha + QLatin1Char(' ') + row.mensagem_erro + row.palavra_erro;
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
        QCOMPARE(r.result.verdict_count_b, 0);
    }

    // The credit line of each dialogue names its variant; the signatures tell them apart.
    void samples_have_their_origin_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("answer");
        QTest::newRow("brazilian") << QString::fromLatin1(brazilian_sample) << QString::fromLatin1(texts::origin_answer_br);
        QTest::newRow("european") << QString::fromLatin1(european_sample) << QString::fromLatin1(texts::origin_answer_pt);
    }
    void samples_have_their_origin()
    {
        QFETCH(QString, sample);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("legenda.srt"));
        QVERIFY(QFile::copy(sample, copy));
        ErrorDatabase db;
        QCOMPARE(analisa_tradutores_db(copy, db), answer);
    }

    // Signatures are searched in text lower-cased from A to Z only, so they are written in
    // small letters; and no signature of one side holds one of the other.
    void signatures_are_small_and_apart()
    {
        const TranslatorSignatures &s = builtin_translator_signatures();
        QVERIFY(!s.br.isEmpty() && !s.pt.isEmpty() && !s.other.isEmpty());
        for (const QStringList *list : {&s.br, &s.pt, &s.other})
            for (const QString &sig : *list)
                QVERIFY2(sig == sig.toLower(), qPrintable(sig));
        for (const QString &b : s.br)
            for (const QString &p : s.pt)
                QVERIFY2(!b.contains(p) && !p.contains(b), qPrintable(b + QLatin1String(" / ") + p));
    }

private:
    QuietUiServices quiet_;
};

QTEST_GUILESS_MAIN(TestDataSamples)
#include "test_data_samples.moc"
