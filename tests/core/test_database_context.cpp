// Context phrases, the built-in exception word and the automatic-correction file.
#include "database/context_phrases.h"
#include "database/database_texts.h"
#include "foundation/fixed_text.h"
#include "subtitles/subtitle_texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

using namespace corvelo;

class TestDatabaseContext : public QObject {
    Q_OBJECT
private slots:
    void tables_have_their_shapes();
    void allowed_context_data();
    void allowed_context();
    void words_around_positions_data();
    void words_around_positions();
    void small_helpers();
    void exception_word();
    void auto_corrections();
};

void TestDatabaseContext::tables_have_their_shapes()
{
    // Both tables come from one shared instance.
    const ContextTables &t = ContextTables::instance();
    // Maps a phrase count to the number of keys that have that many phrases, so {1, 17} means
    // seventeen keys with one phrase each.
    auto shape = [](const QVector<ContextTables::Entry> &table) {
        std::map<int, int> keys_by_count;
        for (const auto &e : table)
            ++keys_by_count[int(e.phrases.size())];
        return keys_by_count;
    };
    auto total = [](const QVector<ContextTables::Entry> &table) {
        int n = 0;
        for (const auto &e : table)
            n += int(e.phrases.size());
        return n;
    };
    // Each table begins with its fixed keys; the keys of European senses, standard
    // possessives and named letters follow them.
    const auto &b = t.before();
    const auto &a = t.after();
    QVERIFY(b.size() > 31 && a.size() > 23);
    // The first 31 before-entries and 23 after-entries are the fixed keys. Adding or reordering
    // one changes these prefix lengths, the totals and the shape maps together.
    const QVector<ContextTables::Entry> fixed_b = b.mid(0, 31), fixed_a = a.mid(0, 23);
    QCOMPARE(total(fixed_b), 97);
    QVERIFY((shape(fixed_b) == std::map<int, int>{{1, 17}, {2, 4}, {3, 5}, {5, 1}, {8, 1}, {10, 1}, {16, 1}, {18, 1}}));
    QCOMPARE(total(fixed_a), 57);
    // The {0, 1} pair is the single fixed after-key with no phrases, which a[18] confirms further
    // down.
    QVERIFY((shape(fixed_a) == std::map<int, int>{{0, 1}, {1, 17}, {2, 1}, {3, 1}, {4, 1}, {14, 1}, {17, 1}}));
    // Keys are distinct and written in small letters.
    for (const auto *table : {&b, &a}) {
        // Keys must be distinct within each table. The set is rebuilt per table, so one key may
        // sit in both tables.
        QSet<QString> keys;
        for (const auto &e : *table) {
            QVERIFY2(!keys.contains(e.key), qPrintable(e.key));
            keys.insert(e.key);
            QCOMPARE(e.key, e.key.toLower());
            for (const QString &p : e.phrases) {
                QCOMPARE(p, p.toLower());
                // Phrases are lowercase, non-empty, trimmed and free of double blanks, so matching
                // can split them on single blanks.
                QVERIFY(!p.contains(QStringLiteral("  ")) && p == p.trimmed() && !p.isEmpty());
            }
        }
    }
    // The fixed phrases.
    QCOMPARE(b[0].phrases, QStringList{"eu"});
    // The checks pin indices as well as contents, so reordering entries breaks them even when no
    // phrase changes.
    QCOMPARE(b[1].phrases, QStringList{"me"});
    QCOMPARE(b[2].phrases, QStringList{"se"});
    QCOMPARE(b[4].phrases, QStringList{"se"});
    QCOMPARE(b[6].phrases, QStringList{"te"});
    QCOMPARE(b[7].phrases, QStringList{"tu"});
    QCOMPARE(b[9].phrases.size(), 16);
    QCOMPARE(b[9].phrases[7], QStringLiteral("ir"));
    QCOMPARE(b[9].phrases[10], QStringLiteral("já"));
    QCOMPARE(b[9].phrases[11], QStringLiteral("de"));
    QCOMPARE(b[11].phrases, QStringList{"só"});
    QCOMPARE(b[12].phrases[3], QStringLiteral("já"));
    QCOMPARE(b[12].phrases[5], QStringLiteral("me"));
    QCOMPARE(b[15].phrases[6], QStringLiteral("já"));
    QCOMPARE(b[15].phrases[17], QStringLiteral("ia"));
    QCOMPARE(b[20].key, QStringLiteral("ma"));
    QCOMPARE(b[20].phrases.size(), 10);
    QCOMPARE(b[20].phrases[2], QStringLiteral("se"));
    QCOMPARE(b[20].phrases[7], QStringLiteral("já"));
    QCOMPARE(b[20].phrases[9], QStringLiteral("tu"));
    QCOMPARE(b[23].phrases.size(), 3);
    QCOMPARE(b[23].phrases[2], QStringLiteral("na"));
    QCOMPARE(b[24].phrases, QStringList{"a"});
    QCOMPARE(b[25].key, QStringLiteral("h"));
    QCOMPARE(b[25].phrases.size(), 1);
    QCOMPARE(b[29].key, QStringLiteral("to"));
    QCOMPARE(b[29].phrases, QStringList{"eu"});
    QCOMPARE(a[0].phrases, QStringList{"a"});
    QCOMPARE(a[1].phrases, QStringList{"tu"});
    QCOMPARE(a[6].phrases, QStringList{"as"});
    QCOMPARE(a[7].phrases, QStringList{"um"});
    QCOMPARE(a[12].phrases, QStringList{"vu"});
    QCOMPARE(a[17].key, QStringLiteral("ma"));
    QCOMPARE(a[17].phrases.size(), 17);
    QVERIFY(a[18].phrases.isEmpty());
    QCOMPARE(a[21].phrases, QStringList{"de"});
    QCOMPARE(a[22].key, QStringLiteral("ás"));
    QCOMPARE(a[22].phrases.size(), 3);
    QCOMPARE(a[22].phrases[0], QStringLiteral("de"));
    QCOMPARE(a[22].phrases[2], QStringLiteral("da"));
}

void TestDatabaseContext::allowed_context_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("expected");

    // The position is the 1-based index of the word's first occurrence in the line.
    QTest::newRow("no key") << "casa" << "A minha casa" << false;
    QTest::newRow("before phrase") << "calhar" << "Se calhar, vou." << true;
    // Matching folds case, so "SE" matches the lowercase phrase "se".
    QTest::newRow("before phrase in capitals") << "Calhar" << "SE Calhar" << true;
    QTest::newRow("other word before") << "calhar" << "Vai calhar bem." << false;
    // The "|" acts as a line break, and the phrase before "pôr" is still found across it.
    QTest::newRow("across the line break") << "pôr" << "Vou já|pôr isto." << true;
    QTest::newRow("word at the start: no before") << "Calhar" << "Calhar, se" << false;
    // Punctuation beside the word is allowed, but punctuation inside a two-word phrase makes the
    // phrase fail to match.
    QTest::newRow("punctuation next to the word") << "calhar" << "Se, calhar" << true;
    QTest::newRow("after phrase of two words") << "fato" << "O meu fato de banho." << true;
    QTest::newRow("punctuation inside the phrase") << "fato" << "O meu fato de, banho." << false;
    QTest::newRow("after phrase at the end") << "déjà" << "Um déjà vu!" << true;
    QTest::newRow("word at the end: no after") << "fato" << "O meu fato" << false;
    QTest::newRow("key without phrases") << "Vós" << "Vós sois" << false;
    // "ma" is a key in both tables, and either side can allow it.
    QTest::newRow("before and after tables") << "ma" << "Não ma deste." << true;
    QTest::newRow("after table of ma") << "ma" << "Ele diz: ma deste" << true;
    // The capital Ô is not lowered to the key's ô, so only A to Z are folded.
    QTest::newRow("only A to Z folded") << "PÔR" << "Vou PÔR" << false;
}

void TestDatabaseContext::allowed_context()
{
    QFETCH(QString, word);
    QFETCH(QString, line);
    QFETCH(bool, expected);
    // The +1 turns indexOf's 0-based result into the 1-based position the function takes, and the
    // QVERIFY guards against a word that is absent.
    const int position = int(line.indexOf(word)) + 1;
    QVERIFY(position > 0);
    QCOMPARE(word_has_allowed_context(word, line, position), expected);
}

void TestDatabaseContext::words_around_positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Position 9 is the "t" of "tres". The two words before it are "um dois", and the two words
    // starting at it are "tres quatro".
    QTest::newRow("plain") << "um dois tres quatro" << 9 << 2 << "um dois" << "tres quatro";
    // Only one word lies before "dois" and one from it on, fewer than n = 2, so both results are
    // empty.
    QTest::newRow("too few before") << "um dois" << 4 << 2 << "" << "";
    QTest::newRow("start") << "um dois" << 1 << 1 << "" << "um";
    // The pair of blanks yields an empty word, so the two words taken before "tres" are that empty
    // word and "dois".
    QTest::newRow("double blank is an empty word") << "um  dois tres quatro" << 10 << 2 << "dois" << "tres quatro";
    // Position 12 is the "d" of "dois". Walking back, the full stop after "fim" discards what was
    // gathered and leaves "ah". Only one word follows, so after is empty.
    QTest::newRow("sentence mark empties what was gathered") << "ah fim. um dois" << 12 << 3 << "ah" << "";
    // Quotes and commas turn into blanks, so "um" and "dois" come back bare.
    QTest::newRow("quotes and commas blanked") << "\"um\", dois" << 7 << 1 << "um" << "dois";
    // The marks "!?" are stripped from "aquilo".
    QTest::newRow("trailing marks stripped") << "isto e aquilo!?" << 8 << 1 << "e" << "aquilo";
}

void TestDatabaseContext::words_around_positions()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, n);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(words_before_position(text, position, n), before);
    QCOMPARE(words_after_position(text, position, n), after);
}

void TestDatabaseContext::small_helpers()
{
    // The count of a character plus one gives the number of words in a phrase: 1 for an empty
    // string, 2 for "de banho".
    QCOMPARE(count_char_plus_one(QString(), u' '), 1);
    QCOMPARE(count_char_plus_one(QStringLiteral("de banho"), u' '), 2);
    // Each quote and comma becomes a blank and the ends are trimmed, which leaves four blanks
    // between a and b.
    QCOMPARE(blank_quotes_and_commas(QStringLiteral(" 'a', \"b\" ")), QStringLiteral("a    b"));
    QCOMPARE(strip_trailing_marks(QStringLiteral("vu!?.")), QStringLiteral("vu"));
    QCOMPARE(strip_trailing_marks(QStringLiteral("!!")), QString());
    // The output list is cleared first, so a key with no phrases leaves it empty rather than
    // stale.
    QStringList list{"stale"};
    phrases_allowed_before(QStringLiteral("casa"), list);
    QVERIFY(list.isEmpty());
    // "ás" has three after-phrases, matching a[22] above.
    phrases_allowed_after(QStringLiteral("ás"), list);
    QCOMPARE(list.size(), 3);
}

void TestDatabaseContext::exception_word()
{
    // The match is exact: a lowercased form and a plural are both rejected.
    const QString w = to_qstring(texts::builtin_exception_word);
    QVERIFY(is_builtin_exception_word(w));
    QVERIFY(!is_builtin_exception_word(w.toLower()));
    QVERIFY(!is_builtin_exception_word(w + u's'));
}

void TestDatabaseContext::auto_corrections()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(to_qstring(texts::auto_correction_file_name));
    QStringList words{"antes"}, replacements{"depois"};
    // A missing file still counts as success, and the existing lists are kept, so loading appends
    // to them.
    QVERIFY(load_auto_correction_memory(file, words, replacements)); // missing: nothing added
    QCOMPARE(words, QStringList{"antes"});
    const QString sep = to_qstring(subtitle_texts::time_separator);
    // The separator is five characters long. The lines below are written in Latin-1 bytes with
    // CRLF endings.
    QCOMPARE(sep.size(), 5);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // ANSI without a byte-order mark.
    f.write(QByteArray("voce") + sep.toLatin1() + "voc\xEA\r\n" + "sem separador\r\n" + "a"
            + sep.toLatin1() + "b" + sep.toLatin1() + "c\r\n");
    f.close();
    QVERIFY(load_auto_correction_memory(file, words, replacements));
    // A line without the separator gives an empty word with "separador" as its replacement. A line
    // with two separators splits at the first, and the rest stays whole in the replacement.
    QCOMPARE(words, QStringList({"antes", "voce", "", "a"}));
    // The byte after "voc" is read as ANSI, giving "você".
    QCOMPARE(replacements, QStringList({"depois", "você", "separador", "b" + sep + "c"}));
}

QTEST_GUILESS_MAIN(TestDatabaseContext)
#include "test_database_context.moc"
