// The verdict table, the counting of the two message kinds, the message rule, the first
// exception test and the captions that end a run.
#include "analysis/analysis_texts.h"
#include "analysis/verdict.h"
#include "database/database_texts.h"
#include "foundation/fixed_text.h"

#include <QtTest>

using namespace corvelo;

class TestAnalysisVerdict : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the count under a, the count under b, the number of matches, the expected
    // verdict text and whether that verdict must be red. The rows sit on the edges the verdict
    // turns on: eight under b, eight under a, one match and no match at all.
    void verdict_table_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("matches");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        // Every expected text is texts::verdict_prefix followed by the phrase, so each row also
        // checks that the prefix is present.
        const auto v = [](const char *t) { return to_qstring(texts::verdict_prefix) + QString::fromUtf8(t); };
        // Eight under b against seven under a must give the red Brazilian verdict. The next row
        // raises a to eight, and the verdict falls back to the milder, uncoloured one.
        QTest::newRow("b8 a7") << 7 << 8 << 20 << v(texts::verdict_brazilian) << true;
        QTest::newRow("b8 a8") << 8 << 8 << 20 << v(texts::verdict_some_brazilian) << false;
        QTest::newRow("b7 a0") << 0 << 7 << 7 << v(texts::verdict_some_brazilian) << false;
        QTest::newRow("b1") << 0 << 1 << 1 << v(texts::verdict_some_brazilian) << false;
        QTest::newRow("b0 a8") << 8 << 0 << 8 << v(texts::verdict_other_language) << true;
        QTest::newRow("b0 a7") << 7 << 0 << 7 << v(texts::verdict_no_brazilian) << false;
        // One match with neither count raised must still report no Brazilian words. Only a match
        // count of zero, in the next row, gives the nothing-found text.
        QTest::newRow("one dropped match") << 0 << 0 << 1 << v(texts::verdict_no_brazilian) << false;
        QTest::newRow("none") << 0 << 0 << 0 << v(texts::verdict_nothing_found) << false;
    }
    void verdict_table()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, matches);
        QFETCH(QString, text);
        QFETCH(bool, red);
        // The arguments are passed in the order a, b, matches, which is the column order of the
        // table.
        const Verdict got = verdict_for(a, b, matches);
        QCOMPARE(got.text, text);
        // Only whether the colour is Red is checked, so the rows do not tell any other colours
        // apart.
        QCOMPARE(got.colour == VerdictColour::Red, red);
    }

    // The multi-file window looks for three of them in the report.
    void no_verdict_text_occurs_inside_another()
    {
        const char *all[] = {texts::verdict_brazilian, texts::verdict_some_brazilian,
                             texts::verdict_other_language, texts::verdict_no_brazilian,
                             texts::verdict_nothing_found};
        // Every ordered pair is tried, and the pointer test skips each text against itself. On
        // failure, QVERIFY2 prints the text that was found inside another.
        for (const char *x : all)
            for (const char *y : all)
                if (x != y)
                    QVERIFY2(!QString::fromUtf8(y).contains(QString::fromUtf8(x)), x);
    }

    void counting_words_once_under_the_first_kind()
    {
        // contar_palavras matches the message against its reported form, so both kinds are passed
        // through reported_message first.
        const QString br = reported_message(to_qstring(texts::brazilian_words_message));
        const QString other = reported_message(to_qstring(texts::other_language_message));
        VerdictCounts c;
        // The same word under the same kind, given twice, raises b only once.
        c.contar_palavras("voce", br);
        c.contar_palavras("voce", br);
        QCOMPARE(c.b, 1);
        c.contar_palavras("voce", other); // already counted, under the first kind
        QCOMPARE(c.a, 0);
        c.contar_palavras("Voce", br); // exact comparison
        QCOMPARE(c.b, 2);
        // A new word under the other kind raises a to 1. At this point b is 2 and a is 1.
        c.contar_palavras("hola", other);
        QCOMPARE(c.a, 1);
        // the message as stored (without its blank) is not the reported form
        c.contar_palavras("trem", to_qstring(texts::brazilian_words_message));
        QCOMPARE(c.b, 2);
        // A message of neither kind counts nothing, so the total stays at 3.
        c.contar_palavras("x", QStringLiteral("Calão: "));
        QCOMPARE(c.a + c.b, 3);
    }

    void reported_message_rule_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("reported");
        // The expected form appends one blank unless the message already ends in ": ". For
        // example, "Palavras brasileiras:" becomes "Palavras brasileiras: ", while "Calão: " is
        // left unchanged.
        QTest::newRow("colon") << "Palavras brasileiras:" << "Palavras brasileiras: ";
        QTest::newRow("colon blank") << "Calão: " << "Calão: ";
        QTest::newRow("no colon") << "Erro" << "Erro ";
        // An empty message is not left empty: it becomes a single blank.
        QTest::newRow("empty") << "" << " ";
        QTest::newRow("one colon") << ":" << ": ";
    }
    void reported_message_rule()
    {
        QFETCH(QString, msg);
        QFETCH(QString, reported);
        QCOMPARE(reported_message(msg), reported);
    }

    void only_initial_capital_differs_data()
    {
        QTest::addColumn<QString>("matched");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<bool>("holds");
        // The rule holds only when the matched text has a capital first letter and the rest equals
        // the suggestion.
        QTest::newRow("sentence start") << "Facto" << "facto" << true;
        QTest::newRow("same text") << "facto" << "facto" << false;
        QTest::newRow("all capitals") << "FACTO" << "facto" << false;
        QTest::newRow("suggestion capital") << "facto" << "Facto" << false;
        // An accented capital does not count as the initial capital here, so "Équipa" against
        // "équipa" is expected to be false.
        QTest::newRow("accented capital") << "Équipa" << "équipa" << false;
        QTest::newRow("other word") << "Fato" << "facto" << false;
        // Empty strings on both sides are expected to be false, not true.
        QTest::newRow("empty") << "" << "" << false;
    }
    void only_initial_capital_differs()
    {
        QFETCH(QString, matched);
        QFETCH(QString, suggestion);
        QFETCH(bool, holds);
        QCOMPARE(corvelo::only_initial_capital_differs(matched, suggestion), holds);
    }

    void elapsed_time_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Below 1000 ms the time is shown in milliseconds. From 1000 ms on it is shown in whole
        // seconds.
        QTest::newRow("999") << qint64(999) << "999 ms";
        QTest::newRow("0") << qint64(0) << "0 ms";
        QTest::newRow("1000") << qint64(1000) << "1 s";
        QTest::newRow("1499") << qint64(1499) << "1 s";
        // A half second goes to the even second: 2500 ms gives "2 s" and 3500 ms gives "4 s",
        // while 1499 ms gives "1 s".
        QTest::newRow("2500") << qint64(2500) << "2 s";
        QTest::newRow("3500") << qint64(3500) << "4 s";
        QTest::newRow("3501") << qint64(3501) << "4 s";
    }
    void elapsed_time()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(format_elapsed_time(ms), text);
    }

    void final_caption()
    {
        // The caption is the given text, then the error-count caption, then the count followed by
        // one blank, then the elapsed-time caption, then the time formatted as in elapsed_time.
        QCOMPARE(final_result_caption("Resultado: X", 12, 2500),
                 QString("Resultado: X") + texts::error_count_caption + "12 "
                     + texts::elapsed_time_caption + "2 s");
    }
};

// This builds a main that runs every private slot of the class without a GUI application object.
QTEST_GUILESS_MAIN(TestAnalysisVerdict)
#include "test_analysis_verdict.moc"
