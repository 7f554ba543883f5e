// The database search of the run (one automaton pass per form) against the plain search of
// every entry on its own: same matches, same forms, same order.
#include "analysis/database_search.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace corvelo;

namespace {

// For each entry in order: the first form holding " " + erro + " ", then every occurrence
// in it, each next searched from the previous index + 1.
QVector<DatabaseMatch> reference_search(const QVector<TlstLegendas> &entries, const SearchForms &forms)
{
    QVector<DatabaseMatch> out;
    for (int k = 0; k < entries.size(); ++k) {
        const QString p = u' ' + entries[k].erro + u' ';
        for (int f = 0; f < 3; ++f) {
            const QString &form = forms.form(f);
            qsizetype i = form.indexOf(p);
            if (i < 0)
                continue;
            while (i >= 0) {
                out.append({k, int(i) + 1, f});
                i = form.indexOf(p, i + 1);
            }
            break;
        }
    }
    return out;
}

TlstLegendas entry(const QString &erro) { return {QString(), QStringLiteral("m:"), erro}; }

QString dump(const QVector<DatabaseMatch> &m)
{
    QStringList s;
    for (const DatabaseMatch &x : m)
        s << QStringLiteral("%1@%2/%3").arg(x.entry).arg(x.position).arg(x.form);
    return s.join(u' ');
}

} // namespace

class TestAnalysisSearch : public QObject {
    Q_OBJECT
private slots:
    void cases_data()
    {
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("cased");
        QTest::addColumn<QString>("punct");
        QTest::addColumn<QString>("expected");
        QTest::newRow("twice in one subtitle")
            << QStringList{"voce"} << " voce sabe  voce sabe  " << " Voce sabe  voce sabe  "
            << " voce sabe, voce sabe. " << "0@1/0 0@12/0";
        QTest::newRow("capital entry only in the cased form")
            << QStringList{"Lisboa", "lisboa"} << " lisboa " << " Lisboa " << " lisboa "
            << "0@1/1 1@1/0";
        QTest::newRow("overlapping matches share a blank")
            << QStringList{"a a"} << " a a a a " << " a a a a " << " a a a a " << "0@1/0 0@3/0 0@5/0";
        QTest::newRow("punctuation form only")
            << QStringList{"sim."} << " sim  " << " Sim  " << " sim. " << "0@1/2";
        QTest::newRow("entry order before position")
            << QStringList{"b", "a", "a b"} << " a b a " << " a b a " << " a b a "
            << "0@3/0 1@1/0 1@5/0 2@1/0";
        QTest::newRow("same error twice keeps both entries")
            << QStringList{"trem", "comboio", "trem"} << " o trem " << " o trem " << " o trem "
            << "0@3/0 2@3/0";
        QTest::newRow("empty error matches a double blank")
            << QStringList{""} << " a  b " << " a  b " << " a  b " << "0@3/0";
        QTest::newRow("nothing") << QStringList{"x"} << " a " << " a " << " a " << "";
        QTest::newRow("empty database") << QStringList{} << " a " << " a " << " a " << "";
    }
    void cases()
    {
        QFETCH(QStringList, errors);
        QFETCH(QString, lower);
        QFETCH(QString, cased);
        QFETCH(QString, punct);
        QFETCH(QString, expected);
        QVector<TlstLegendas> entries;
        for (const QString &e : errors)
            entries << entry(e);
        const SearchForms forms{lower, cased, punct};
        DatabaseSearch search(entries);
        QVector<DatabaseMatch> got;
        search.find(forms, got);
        QCOMPARE(dump(got), expected);
        QCOMPARE(dump(reference_search(entries, forms)), expected);
    }

    // Random words over a tiny alphabet give many overlaps, shared prefixes and suffixes,
    // patterns inside patterns and repeated entries; the same search object serves many
    // subtitles.
    void random_texts_equal_the_reference()
    {
        QRandomGenerator rng(20261215);
        const QStringList syllables{"a", "ab", "b", "ba", "A", "aB", "ç", "é"};
        auto word = [&] {
            QString w;
            const int n = 1 + int(rng.bounded(3));
            for (int i = 0; i < n; ++i)
                w += syllables[int(rng.bounded(syllables.size()))];
            return w;
        };
        auto phrase = [&](int words) {
            QStringList p;
            for (int i = 0; i < words; ++i)
                p << word();
            return p.join(u' ');
        };
        for (int round = 0; round < 40; ++round) {
            QVector<TlstLegendas> entries;
            const int n = 1 + int(rng.bounded(60));
            for (int i = 0; i < n; ++i)
                entries << entry(phrase(1 + int(rng.bounded(3))));
            DatabaseSearch search(entries);
            QVector<DatabaseMatch> got;
            for (int s = 0; s < 30; ++s) {
                const QString text = phrase(1 + int(rng.bounded(25)));
                SearchForms forms;
                forms.cased = u' ' + text + u' ';
                forms.lower = forms.cased.toLower();
                forms.punct = u' ' + phrase(1 + int(rng.bounded(10))) + u' ';
                search.find(forms, got);
                const QVector<DatabaseMatch> want = reference_search(entries, forms);
                QCOMPARE(dump(got), dump(want));
            }
        }
    }

    // The forms of the run (the lower one made from the cased one) over texts of capitals,
    // apostrophes and punctuation, with entries of each kind: the cased form searched for the
    // entries that need it alone, and a punctuation form like the lower one left out, give
    // the reference's matches.
    void run_forms_equal_the_reference()
    {
        QRandomGenerator rng(20261216);
        const QStringList syllables{"a", "ab", "B", "d'", "'", "É", "é", "ç", "Ç", ".", ",", "?"};
        auto phrase = [&](int words) {
            QStringList p;
            for (int i = 0; i < words; ++i) {
                QString w;
                for (int n = 1 + int(rng.bounded(3)); n > 0; --n)
                    w += syllables[int(rng.bounded(syllables.size()))];
                p << w;
            }
            return p.join(u' ');
        };
        for (int round = 0; round < 40; ++round) {
            QVector<TlstLegendas> entries;
            for (int n = 1 + int(rng.bounded(60)); n > 0; --n)
                entries << entry(phrase(1 + int(rng.bounded(2))));
            DatabaseSearch search(entries);
            QVector<DatabaseMatch> got;
            for (int s = 0; s < 30; ++s) {
                const QString text = phrase(1 + int(rng.bounded(25)));
                for (bool database_mode : {true, false}) {
                    const SearchForms forms = build_search_forms(text, TextEncoding::Utf8, database_mode);
                    QVERIFY(forms.lower_from_cased);
                    search.find(forms, got);
                    QCOMPARE(dump(got), dump(reference_search(entries, forms)));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestAnalysisSearch)
#include "test_analysis_search.moc"
