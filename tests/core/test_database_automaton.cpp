// The multi-pattern automaton against plain searches.
#include "foundation/aho_corasick.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using namespace corvelo;

namespace {

// Reference search for the automaton. For each non-empty pattern it reports every start position
// by calling indexOf again from one past the previous hit, so overlapping occurrences count: "aa"
// in "aaaaa" gives starts 0, 1, 2 and 3. Empty patterns are skipped, which the "empty pattern
// ignored" row relies on.
QVector<AhoCorasick::Match> naive(const QStringList &patterns, const QString &text)
{
    QVector<AhoCorasick::Match> out;
    for (int id = 0; id < patterns.size(); ++id) {
        if (patterns[id].isEmpty())
            continue;
        for (qsizetype at = text.indexOf(patterns[id]); at >= 0; at = text.indexOf(patterns[id], at + 1))
            out.append({id, at});
    }
    return out;
}

// Orders by start, then by pattern id, so two lists holding the same matches in a different
// emission order become identical.
void sort_matches(QVector<AhoCorasick::Match> &m)
{
    std::sort(m.begin(), m.end(), [](const auto &a, const auto &b) {
        return a.start != b.start ? a.start < b.start : a.pattern < b.pattern;
    });
}

// Takes both vectors by value so the sorting never reorders the caller's lists. It compares them
// as multisets of (pattern, start) pairs.
bool same(QVector<AhoCorasick::Match> a, QVector<AhoCorasick::Match> b)
{
    sort_matches(a);
    sort_matches(b);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].pattern != b[i].pattern || a[i].start != b[i].start)
            return false;
    return true;
}

} // namespace

class TestDatabaseAutomaton : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void random_texts_agree_with_plain_search();
    void mark_present_agrees();
    void empty_automaton();
    void image_searches_in_place();
};

void TestDatabaseAutomaton::matches_data()
{
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("text");

    QTest::newRow("overlapping") << QStringList{"he", "she", "his", "hers"} << "ushers";
    QTest::newRow("repeated") << QStringList{"aa", "a", "aaa"} << "aaaaa";
    // Equal patterns must each report under their own id, and the naive search lists both ids at
    // the same start.
    QTest::newRow("equal patterns keep ids") << QStringList{"ção", "ção", "ã"} << "acção e ação";
    QTest::newRow("empty pattern ignored") << QStringList{"", " de "} << " de de de ";
    QTest::newRow("accents and spaces") << QStringList{" você ", "voc", "cê "} << " você vocês você ";
    // A character outside the basic plane is two UTF-16 code units, so starts here are QString
    // indices counted in code units, not characters.
    QTest::newRow("outside the basic plane") << QStringList{"\U0001F600", "x\U0001F600"} << "ax\U0001F600\U0001F600";
    QTest::newRow("no match") << QStringList{"xyz"} << "abc";
}

void TestDatabaseAutomaton::matches()
{
    QFETCH(QStringList, patterns);
    QFETCH(QString, text);
    const AhoCorasick ac(patterns);
    QVERIFY(same(ac.find_all(text), naive(patterns, text)));
    // Only the occurrences a blank follows.
    QVector<AhoCorasick::Match> followed, expected;
    // Only occurrences whose end index falls inside the text and holds a blank are expected. An
    // occurrence that ends at the last character is therefore excluded, because end < text.size()
    // fails.
    ac.for_each_match_followed_by(text, QChar(u' '), [&](int id, qsizetype start) {
        followed.append({id, start});
    });
    for (const auto &m : naive(patterns, text)) {
        const qsizetype end = m.start + patterns[m.pattern].size();
        if (end < text.size() && text[end] == u' ')
            expected.append(m);
    }
    QVERIFY(same(followed, expected));
}

void TestDatabaseAutomaton::random_texts_agree_with_plain_search()
{
    // The fixed seed makes every round reproducible, and QVERIFY2 prints the failing text.
    QRandomGenerator rng(12345);
    // A five-character alphabet with a blank and accented letters makes short random patterns
    // overlap often.
    const QString alphabet = QStringLiteral("ab çã");
    auto word = [&](int maxlen) {
        QString s;
        // Lengths run from 1 to maxlen, so no random pattern is ever empty.
        const int n = 1 + rng.bounded(maxlen);
        for (int i = 0; i < n; ++i)
            s += alphabet[rng.bounded(alphabet.size())];
        return s;
    };
    for (int round = 0; round < 50; ++round) {
        QStringList patterns;
        for (int i = 0; i < 30; ++i)
            patterns << word(5);
        const QString text = word(300);
        const AhoCorasick ac(patterns);
        QVERIFY2(same(ac.find_all(text), naive(patterns, text)), qPrintable(text));
    }
}

void TestDatabaseAutomaton::mark_present_agrees()
{
    // "to" appears twice, as ids 4 and 6, so mark_present must set both ids.
    const QStringList patterns{" de ", "de", "fato", "ato", "to", "zz", "to"};
    const QString text = QStringLiteral(" um fato de facto ");
    const AhoCorasick ac(patterns);
    std::vector<char> present;
    // mark_present sizes the vector to the pattern count, as the next check shows.
    ac.mark_present(text, present);
    QCOMPARE(int(present.size()), patterns.size());
    for (int id = 0; id < patterns.size(); ++id)
        QCOMPARE(bool(present[id]), text.contains(patterns[id]));
    // Marks accumulate over texts.
    ac.mark_present(QStringLiteral("zz"), present);
    // A second call with "zz" sets id 5 while id 0, set by the first text, stays set, so the
    // vector is not cleared between calls.
    QVERIFY(present[5]);
    QVERIFY(present[0]);
}

void TestDatabaseAutomaton::empty_automaton()
{
    // Both a default automaton and one built from an empty list find nothing, and marking leaves
    // the vector empty.
    const AhoCorasick ac;
    QVERIFY(ac.find_all(QStringLiteral("abc")).isEmpty());
    std::vector<char> present;
    ac.mark_present(QStringLiteral("abc"), present);
    QVERIFY(present.empty());
    const AhoCorasick none(QStringList{});
    QVERIFY(none.find_all(QStringLiteral("abc")).isEmpty());
}

// An automaton attached to the bytes of another searches as the original does; bytes that are
// not an image of it are refused.
void TestDatabaseAutomaton::image_searches_in_place()
{
    QStringList patterns;
    // The list holds a repeat ("ção" twice) and nested words, and then 300 generated words whose
    // middle part is the index in base 36.
    for (const char *w : {"de", "ção", " de ", "ação", "acção", "ã", "a", "ção", "muito", "uito"})
        patterns << QString::fromUtf8(w);
    for (int i = 0; i < 300; ++i)
        patterns << QStringLiteral("pal%1vra").arg(i, 0, 36);
    const AhoCorasick built(patterns);
    // bytes is declared before copy and outlives it, and copy is attached to its data.
    const QByteArray bytes = built.image().toByteArray();
    AhoCorasick copy;
    QVERIFY(copy.attach(bytes.constData(), bytes.size()));
    QVERIFY(copy.check());
    QCOMPARE(copy.pattern_count(), built.pattern_count());
    const QString text = QStringLiteral(" a acção de muito pal1vra palzvra e da ação ");
    QVERIFY(same(copy.find_all(text), naive(patterns, text)));
    QVERIFY(same(built.find_all(text), naive(patterns, text)));

    AhoCorasick bad;
    // A shortened image, an image moved one byte off its start and one with a changed first byte
    // must all be refused.
    QVERIFY(!bad.attach(bytes.constData(), bytes.size() - 8));
    QVERIFY(!bad.attach(bytes.constData() + 1, bytes.size() - 1));
    QByteArray other = bytes;
    other[0] = 'X';
    QVERIFY(!bad.attach(other.constData(), other.size()));
    // After the failed attaches, bad stays empty and searches find nothing.
    QVERIFY(bad.empty());
    QVERIFY(bad.find_all(text).isEmpty());
    // Links made to point anywhere are found by check().
    int damaged = 0;
    // Each copy gets one byte changed to 0x7f, at offset at + 2 in steps of 4. The test only needs
    // one copy that attach accepts but check rejects, which shows that attach alone lets some
    // damaged images through.
    for (qsizetype at = 32; at + 4 <= bytes.size(); at += 4) {
        QByteArray b = bytes;
        b[at + 2] = char(0x7f);
        AhoCorasick a;
        if (a.attach(b.constData(), b.size(), b) && !a.check())
            ++damaged;
    }
    QVERIFY(damaged > 0);
}

QTEST_GUILESS_MAIN(TestDatabaseAutomaton)
#include "test_database_automaton.moc"
