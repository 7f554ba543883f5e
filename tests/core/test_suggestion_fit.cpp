// A Brazilian possessive without its article gets a European suggestion that brings one
// ("meu celular" -> "o meu telemóvel"); where the text has the article, a preposition joined
// to one, a demonstrative or an indefinite article before the error, the suggestion leaves it
// out so that it never stands twice.
#include "analysis/analysis_run.h"
#include "database/rebuild.h"
#include "subtitles/subtitle_open.h"

#include <QtTest>

using namespace corvelo;

class TestSuggestionFit : public QObject {
    Q_OBJECT

    // The suggestion of the row whose error is `erro` when the first of five subtitles is `line`.
    static QString suggestion_in(const QString &line, const QString &erro, QString *failure)
    {
        // The first block holds the line under test. Blocks 2 to 5 hold a fixed text at seconds 2
        // to 5; the single "0" before each seconds digit only fits numbers up to 9.
        QByteArray srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + line.toUtf8() + "\r\n\r\n";
        for (int n = 2; n <= 5; ++n)
            srt += QByteArray::number(n) + "\r\n00:00:0" + QByteArray::number(n) + ",000 --> 00:00:0"
                   + QByteArray::number(n) + ",500\r\nAté amanhã.\r\n\r\n";
        LoadedSubtitle subtitle;
        if (!open_subtitle_bytes(srt, QStringLiteral("srt"), subtitle).opened()) {
            *failure = QStringLiteral("not opened");
            return {};
        }
        ErrorDatabase database;
        DatabaseCategoryBoxes boxes;
        // Only the Brazilian-words category box is set here, so the rebuilt database has what the
        // possessive and "toda hora" rows need.
        boxes.chkPalavrasBrasileiras = true;
        QStringList log;
        if (!rebuild_error_database(database, &subtitle, boxes, log, 0, failure))
            return {};
        ErrorRows rows;
        rows.subtitle_texts = &subtitle.subtitle_texts;
        AnalysisJob job;
        job.subtitle = &subtitle;
        job.database = &database;
        job.rows = &rows;
        // Any end of the run other than Finished counts as a failure.
        if (run_analysis(job).end != RunEnd::Finished) {
            *failure = QStringLiteral("no verdict");
            return {};
        }
        QStringList listed;
        // The first row whose error matches case-insensitively is taken, so "Meu celular" at the
        // start of a line still matches "meu celular". The other errors are collected only to
        // explain a miss.
        for (const Tlinhas_erro &r : rows.rows) {
            if (r.palavra_erro.compare(erro, Qt::CaseInsensitive) == 0)
                return r.sugestao;
            listed << r.palavra_erro;
        }
        *failure = QStringLiteral("no row for ") + erro + QStringLiteral(" among: ") + listed.join(u',');
        return {};
    }

private slots:
    void suggestion_agrees_with_the_words_before_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("sugestao");
        // With no article before the error the suggestion adds one ("o meu telemóvel"); the rows
        // that follow show it left out when an article, "no", a demonstrative or "um" already
        // stands before the error.
        QTest::newRow("no article") << "Deixa-me pegar meu celular." << "meu celular" << "o meu telemóvel";
        QTest::newRow("line start") << "Meu celular caiu." << "meu celular" << "o meu telemóvel";
        QTest::newRow("article") << "Perdi o meu celular ontem." << "meu celular" << "meu telemóvel";
        QTest::newRow("contraction") << "Está no meu celular." << "meu celular" << "meu telemóvel";
        // "|" separates lines within one subtitle; an article at the end of the previous line
        // still counts as standing before the error.
        QTest::newRow("article on the line before") << "Onde puseste o|meu celular?" << "meu celular"
                                                    << "meu telemóvel";
        QTest::newRow("demonstrative") << "Este meu celular não carrega." << "meu celular" << "meu telemóvel";
        QTest::newRow("two suggestions") << "Ligo para o seu celular." << "seu celular"
                                         << "teu telemóvel, seu telemóvel";
        QTest::newRow("one suggestion twice once fitted") << "Onde estão os meus tênis?" << "meus tênis"
                                                          << "minhas sapatilhas, meus ténis";
        // After the preposition "a" the suggestion only inserts the article ("toda a hora"). At
        // the start of the line it brings the preposition as well ("a toda a hora").
        QTest::newRow("todo") << "Ele liga a toda hora." << "toda hora" << "toda a hora";
        QTest::newRow("todo, no preposition") << "Toda hora ele liga." << "toda hora" << "a toda a hora";
        QTest::newRow("no possessive") << "Comprei um celular novo." << "um celular" << "um telemóvel";
    }
    void suggestion_agrees_with_the_words_before()
    {
        QFETCH(QString, line);
        QFETCH(QString, erro);
        QFETCH(QString, sugestao);
        QString failure;
        const QString got = suggestion_in(line, erro, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(got, sugestao);
    }
};

QTEST_GUILESS_MAIN(TestSuggestionFit)
#include "test_suggestion_fit.moc"
