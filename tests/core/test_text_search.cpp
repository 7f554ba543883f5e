// The detectors' plain search finds what QString::indexOf finds: patterns that begin with
// blanks, repeated units, places near the end, every start.
#include "analysis/text_search.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace corvelo;

class TestTextSearch : public QObject {
    Q_OBJECT
private slots:
    void finds_what_index_of_finds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("word between blanks") << QStringLiteral("e se se não se") << QStringLiteral(" se ");
        QTest::newRow("blanks only") << QStringLiteral("a  b   c") << QStringLiteral("  ");
        QTest::newRow("at the very end") << QStringLiteral("fim do texto.") << QStringLiteral("to.");
        QTest::newRow("overlapping") << QStringLiteral("aaaa") << QStringLiteral("aa");
        QTest::newRow("longer than the text") << QStringLiteral("ab") << QStringLiteral("abc");
        QTest::newRow("one unit") << QStringLiteral("pá pé pó") << QStringLiteral("é");
        QTest::newRow("empty pattern") << QStringLiteral("abc") << QString();
        QTest::newRow("empty text") << QString() << QStringLiteral(" x");
        QTest::newRow("beyond Latin-1") << QStringLiteral("a … b …|c") << QStringLiteral(" …|");
    }
    void finds_what_index_of_finds()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        // Every start from 0 up to and including the text's length is compared with
        // QString::indexOf, which covers an empty pattern matching at the end and empty texts.
        for (qsizetype from = 0; from <= text.size(); ++from)
            QCOMPARE(find_in_text(text, pattern, from), text.indexOf(pattern, from));
        QCOMPARE(find_in_text(text, pattern, text.size() + 1), qsizetype(-1));
        // Here find_in_text differs from indexOf on purpose: indexOf treats a negative start as
        // counting back from the end, whereas find_in_text must return -1 for it.
        QCOMPARE(find_in_text(text, pattern, -1), qsizetype(-1));
    }

    // Random texts and patterns over a few units, blanks among them.
    void random_texts()
    {
        // A fixed seed makes any failure repeat on every run. The unit list holds the blank twice,
        // so a third of the drawn units are blanks and runs of blanks are common.
        QRandomGenerator rng(20261217);
        const QString units = QStringLiteral("  ab.ã");
        auto make = [&](int n) {
            QString s;
            for (int i = 0; i < n; ++i)
                s += units.at(int(rng.bounded(units.size())));
            return s;
        };
        // 2000 rounds pair texts of 0 to 29 units with patterns of 1 to 4 units, each checked from
        // every start.
        for (int round = 0; round < 2000; ++round) {
            const QString text = make(int(rng.bounded(30)));
            const QString pattern = make(1 + int(rng.bounded(4)));
            for (qsizetype from = 0; from <= text.size(); ++from)
                QCOMPARE(find_in_text(text, pattern, from), text.indexOf(pattern, from));
        }
    }
};

QTEST_GUILESS_MAIN(TestTextSearch)
#include "test_text_search.moc"
