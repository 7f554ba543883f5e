// The row model of the error list: drop rules, log lines, sorting and merging.
#include "analysis/error_rows.h"

#include <QtTest>

using namespace corvelo;

// Each slot builds its own ErrorRows, so no state passes from one test to the next.
class TestErrorRows : public QObject {
    Q_OBJECT
private slots:
    void drop_rules_data();
    void drop_rules();
    void ignored_place_is_dropped();
    void row_listed_is_called_in_order();
    void log_line_forms();
    void separators_hold_no_digit();
    void already_listed_data();
    void already_listed();
    void sort_by_line_then_position();
    void merge_data();
    void merge();
    void position_and_line_texts();
    void removing_subtitles_renumbers_rows_and_log();
};

// Each row adds one error on line "2", whose text is the given text; "primeira" is only the first
// cue. The listed column says whether add_error_row keeps the row. Rows are dropped when the word
// is in the ignored list, compared case-sensitively. They are also dropped when the text at the
// place already reads as the suggestion, after folding A–Z capitals only and treating "|" as a
// blank.
void TestErrorRows::drop_rules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("listed");

    QTest::newRow("ignored word") << "Tu sabes" << "voce" << "você" << 1 << false;
    QTest::newRow("ignored word is case-sensitive") << "Voce sabe" << "Voce" << "Você" << 1 << true;
    // At position 8 of "isto é fato" the text already reads "fato", equal to the suggestion, so
    // nothing is to change and the row goes.
    QTest::newRow("place reads as suggestion") << "isto é fato" << "fato" << "fato" << 8 << false;
    QTest::newRow("capitals fold A-Z only") << "É VOCE" << "VOCE" << "voce" << 3 << false;
    QTest::newRow("accented capitals not folded") << "É VOCÊ" << "VOCÊ" << "você" << 3 << true;
    QTest::newRow("lower text against capital suggestion") << "é vose" << "vose" << "VOSE" << 3 << true;
    QTest::newRow("bar counts as blank") << "de|facto" << "de facto" << "de facto" << 1 << false;
    QTest::newRow("different place text") << "um fato novo" << "fato" << "facto" << 4 << true;
    // The word has four letters, but from position 3 only "fat" remains; that cut stretch equals
    // the suggestion "fat", so the row is dropped.
    QTest::newRow("stretch cut at end") << "é fat" << "fato" << "fat" << 3 << false;
    // With neither a word nor a suggestion there is nothing to compare, so the row stays.
    QTest::newRow("no word no suggestion") << "a|b|c" << "" << "" << 1 << true;
}

void TestErrorRows::drop_rules()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, suggestion);
    QFETCH(int, position);
    QFETCH(bool, listed);

    // Line "2" refers to the second entry, so the case's text sits at index 1.
    const QStringList texts{QStringLiteral("primeira"), text};
    const QStringList ignored{QStringLiteral("voce")};
    ErrorRows rows;
    rows.subtitle_texts = &texts;
    rows.ignored_words = &ignored;
    // The row and its log line are both added or both left out; the return value reports which.
    const bool result = rows.add_error_row("2", position_format(position), "Erro:", word, suggestion);
    QCOMPARE(result, listed);
    QCOMPARE(rows.rows.size(), listed ? 1 : 0);
    QCOMPARE(rows.error_log.size(), listed ? 1 : 0);
}

void TestErrorRows::ignored_place_is_dropped()
{
    ErrorRows rows;
    // Matches only line "1", position 4 and lower-case "fato". A change to the position or to the
    // case of the word lists the row again.
    rows.is_ignored_error = [](const QString &l, const QString &p, const QString &w) {
        return l == "1" && p == position_format(4) && w == "fato";
    };
    QVERIFY(!rows.add_error_row("1", position_format(4), "M:", "fato", "facto"));
    QVERIFY(rows.add_error_row("1", position_format(5), "M:", "fato", "facto"));
    QVERIFY(rows.add_error_row("1", position_format(4), "M:", "Fato", "Facto"));
}

void TestErrorRows::row_listed_is_called_in_order()
{
    ErrorRows rows;
    QStringList seen;
    // row_listed fires once for each kept row, in the order of adding, and last_error_log_line
    // holds the newest log line.
    rows.row_listed = [&](const Tlinhas_erro &r) { seen << r.palavra_erro; };
    rows.add_error_row("1", position_format(1), "M:", "um", "");
    rows.add_error_row("1", position_format(2), "M:", "dois", "");
    QCOMPARE(seen, QStringList({"um", "dois"}));
    QCOMPARE(rows.last_error_log_line, rows.error_log.last());
}

void TestErrorRows::log_line_forms()
{
    // The log line is prefix, message, word, suggestion marker and suggestion. The marker is
    // written even for an empty suggestion. When the word is empty, the marker and suggestion are
    // left out.
    const QString prefix = error_log_prefix("03", position_format(7));
    QCOMPARE(error_log_line({"03", position_format(7), "Várias linhas", "", ""}),
             prefix + "Várias linhas");
    QCOMPARE(error_log_line({"03", position_format(7), "M:", "fato", ""}),
             prefix + "M:fato" + QString::fromUtf16(log_suggestion_marker));
    QCOMPARE(error_log_line({"03", position_format(7), "M:", "fato", "facto"}),
             prefix + "M:fato" + QString::fromUtf16(log_suggestion_marker) + "facto");
}

void TestErrorRows::separators_hold_no_digit()
{
    // A digit inside a marker could be read as part of the line or position number beside it.
    const QString all = QString::fromUtf16(log_line_marker) + QString::fromUtf16(log_position_marker)
        + QString::fromUtf16(log_message_marker) + QString::fromUtf16(log_suggestion_marker);
    for (QChar c : all)
        QVERIFY2(!c.isDigit(), qPrintable(all));
    // The four are distinct, so one cannot stand for another.
    QSet<QString> distinct{QString::fromUtf16(log_line_marker), QString::fromUtf16(log_position_marker),
                           QString::fromUtf16(log_message_marker), QString::fromUtf16(log_suggestion_marker)};
    QCOMPARE(distinct.size(), 4);
}

void TestErrorRows::already_listed_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<bool>("expected");

    QTest::newRow("same place, word") << "12" << 3 << "fato" << true;
    QTest::newRow("same place, word inside message") << "12" << 3 << "Gerúndio" << true;
    QTest::newRow("same place, word inside suggestion") << "12" << 3 << "facto" << true;
    QTest::newRow("other position") << "12" << 4 << "fato" << false;
    // Line "1" must not match "12": the line is compared whole, not as a prefix.
    QTest::newRow("line is a prefix of another") << "1" << 3 << "fato" << false;
    QTest::newRow("empty word") << "12" << 3 << "" << false;
    QTest::newRow("first matching line decides") << "13" << 3 << "dois" << false;
}

void TestErrorRows::already_listed()
{
    QFETCH(QString, linha);
    QFETCH(int, posicao);
    QFETCH(QString, palavra);
    QFETCH(bool, expected);
    ErrorRows rows;
    rows.add_error_row("12", position_format(3), "Gerúndio brasileiro:", "fato", "facto");
    rows.add_error_row("13", position_format(3), "M:", "um", "");
    rows.add_error_row("13", position_format(3), "M:", "dois", "");
    QCOMPARE(rows.error_already_listed(linha, position_format(posicao), palavra), expected);
}

void TestErrorRows::sort_by_line_then_position()
{
    ErrorRows rows;
    rows.add_error_row("10", position_format(2), "M:", "c", "");
    rows.add_error_row("02", position_format(150), "M:", "b", "");
    rows.add_error_row("02", position_format(9), "M:", "a", "");
    rows.add_error_row("10", position_format(2), "M:", "d", "");
    // Rows end ordered by line and then position: "02" comes before "10", and position 9 before
    // 150, since position_format pads both to the same width.
    rows.sort_rows();
    QStringList words;
    for (const auto &r : rows.rows)
        words << r.palavra_erro;
    // Equal keys keep their order of discovery.
    QCOMPARE(words, QStringList({"a", "b", "c", "d"}));
    // lvErrosCompare returns -1, 0 or 1; rows "c" and "d" share line and position, so they compare
    // equal.
    QCOMPARE(lvErrosCompare(rows.rows[0], rows.rows[1]), -1);
    QCOMPARE(lvErrosCompare(rows.rows[2], rows.rows[3]), 0);
    QCOMPARE(lvErrosCompare(rows.rows[3], rows.rows[0]), 1);
}

// Each row: "line/position/word/suggestion"; rows joined by ";".
static QVector<Tlinhas_erro> parse_rows(const QString &table)
{
    QVector<Tlinhas_erro> out;
    if (table.isEmpty())
        return out;
    for (const QString &r : table.split(';')) {
        const QStringList f = r.split('/');
        // Every parsed row gets the message "M:". Each row must have all four fields, and an empty
        // table gives no rows.
        out.append({f[0], position_format(f[1].toInt()), "M:", f[2], f[3]});
    }
    return out;
}

void TestErrorRows::merge_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // Rows at one line and position merge into one, and the longer word wins along with its own
    // suggestion. Equal lengths keep the earlier row, and distinct suggestions join with ", " in
    // order. An empty suggestion adds nothing, nor does one equal to the suggestion just merged,
    // so "a, b, a" keeps the second "a".
    QTest::newRow("longer word wins, short first") << "3/7/de/x;3/7/de facto/y" << "3/7/de facto/y";
    QTest::newRow("longer word wins, long first") << "3/7/de facto/y;3/7/de/x" << "3/7/de facto/y";
    QTest::newRow("equal lengths keep earlier") << "3/7/ab/x;3/7/cd/y" << "3/7/ab/x";
    QTest::newRow("suggestions a b a") << "3/7/w/a;3/7/w/b;3/7/w/a" << "3/7/w/a, b, a";
    QTest::newRow("suggestions a none a") << "3/7/w/a;3/7/w/;3/7/w/a" << "3/7/w/a";
    QTest::newRow("empty earlier takes later") << "3/7/w/;3/7/w/b" << "3/7/w/b";
    QTest::newRow("equal suggestion not repeated") << "3/7/w/b;3/7/w/b" << "3/7/w/b";
    QTest::newRow("other places untouched") << "3/7/w/a;3/8/w/b;4/7/w/c" << "3/7/w/a;3/8/w/b;4/7/w/c";
    QTest::newRow("mixed collapse") << "1/1/de/;1/1/de facto/a;1/1/de facto/b;2/1/x/" << "1/1/de facto/a, b;2/1/x/";
}

void TestErrorRows::merge()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    ErrorRows rows;
    for (const auto &r : parse_rows(input))
        rows.add_error_row(r.linha, r.posicao, r.mensagem_erro, r.palavra_erro, r.sugestao);
    // The merge runs over the rows already added, in their order.
    rows.tratar_lista_erros();
    QCOMPARE(rows.rows, parse_rows(expected));
}

void TestErrorRows::position_and_line_texts()
{
    // position_format pads to at least five digits, so 7 and 12345 have equal width. Wider values
    // such as 2147483647 just grow, and negatives follow QString::arg with width 5 and fill '0'.
    QCOMPARE(position_format(7).size(), position_format(12345).size());
    QCOMPARE(position_format(7).toInt(), 7);
    QCOMPARE(position_format(1234), QStringLiteral("01234"));
    // line_number_text pads to the digit count of its second argument: "1234" has four digits, so
    // 7 becomes "0007". A wider number, or an empty width text, is left unpadded.
    QCOMPARE(line_number_text(7, "1234"), QStringLiteral("0007"));
    QCOMPARE(line_number_text(1234, "1234"), QStringLiteral("1234"));
    QCOMPARE(line_number_text(3, "9"), QStringLiteral("3"));
    // More digits than the width, nought, the largest number and below nought.
    QCOMPARE(line_number_text(12345, "99"), QStringLiteral("12345"));
    QCOMPARE(position_format(0), QStringLiteral("00000"));
    QCOMPARE(position_format(2147483647), QStringLiteral("2147483647"));
    QCOMPARE(position_format(-7), QStringLiteral("%1").arg(-7, 5, 10, QLatin1Char('0')));
    QCOMPARE(line_number_text(1, ""), QStringLiteral("1"));
}

void TestErrorRows::removing_subtitles_renumbers_rows_and_log()
{
    ErrorRows rows;
    // Lines come out as "01", "02", "03", "05" and "10", padded to the two digits of "10".
    for (int n : {1, 2, 3, 5, 10})
        rows.add_error_row(line_number_text(n, QStringLiteral("10")), position_format(n), QStringLiteral("M:"),
                           QStringLiteral("w%1").arg(n), QStringLiteral("s"));
    // Subtitles 2 and 4 go; ten subtitles become eight.
    rows.remove_subtitles({2, 4}, QStringLiteral("8"));
    QStringList lines, words;
    for (const Tlinhas_erro &r : std::as_const(rows.rows)) {
        lines << r.linha;
        words << r.palavra_erro;
    }
    QCOMPARE(lines, (QStringList{"1", "2", "3", "8"}));
    QCOMPARE(words, (QStringList{"w1", "w3", "w5", "w10"}));
    QCOMPARE(rows.error_log.size(), 4);
    QVERIFY(rows.error_already_listed(QStringLiteral("3"), position_format(5), QStringLiteral("w5")));
    // The old text "05" is no longer found, so the lookup follows the renumbered rows and not
    // their old lines.
    QVERIFY(!rows.error_already_listed(QStringLiteral("05"), position_format(5), QStringLiteral("w5")));
    QCOMPARE(rows.last_error_log_line, error_log_line(rows.rows.last()));
    // A removed number gives 0; any other loses one for each removed number below it, so 9 becomes
    // 7 and 1 stays 1.
    QCOMPARE(number_after_deletion(4, {2, 4}), 0);
    QCOMPARE(number_after_deletion(9, {2, 4}), 7);
    QCOMPARE(number_after_deletion(1, {2, 4}), 1);
}

QTEST_GUILESS_MAIN(TestErrorRows)
#include "test_error_rows.moc"
