/*
 * Tests check_block_layout_errors, which adds a report entry for one subtitle block when its shown
 * text breaks a layout rule, and other_errors_report_text, which joins those entries. A
 * data-driven test gives it single texts and compares the first line of the resulting entry with
 * the expected finding messages, joined in check order; a clean text must leave the report empty.
 * Another test checks the whole entry (header, timing, then lines), and a third joins entries from
 * several blocks into one text.
 */
#include "subtitles/srt_layout_report.h"
#include "foundation/fixed_text.h"
#include "subtitles/subtitle_texts.h"

#include <QtTest>

using namespace corvelo;
namespace st = corvelo::subtitle_texts;

class TestSubtitleLayoutReport : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void entry_layout();
    void report_text();
};

void TestSubtitleLayoutReport::findings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("messages"); // "" means no entry at all

    // 42 characters is the limit: 42 passes and 43 gives the long-line finding.
    const QString l42(42, QLatin1Char('a'));
    QTest::newRow("clean two lines") << "Olá.|Adeus." << "";
    QTest::newRow("42 characters") << l42 << "";
    QTest::newRow("43 characters") << l42 + "b" << to_qstring(st::layout_msg_long_line);
    // Tags are not counted, so the measured line is 42 characters.
    QTest::newRow("tags do not count") << "<i>" + l42 + "</i>{\\an8}" << "";
    // This line is 47 characters long yet gives only the hyphen finding, not the long-line one.
    QTest::newRow("line ending with a hyphen is not measured")
        << l42 + "bbbb-" << to_qstring(st::layout_msg_hyphen_at_end);
    QTest::newRow("only angle tags is empty") << "<i></i>" << to_qstring(st::layout_msg_empty);
    QTest::newRow("only curly tags is not empty") << "{\\an8}" << "";
    QTest::newRow("double hyphen") << "Ora--bem" << to_qstring(st::layout_msg_double_hyphen);
    QTest::newRow("fixed pattern") << "Ora  bem" << to_qstring(st::layout_msg_fixed_pattern);
    QTest::newRow("em dash") << QStringLiteral("Ora — bem") << to_qstring(st::layout_msg_em_dash);
    QTest::newRow("en dash") << QStringLiteral("Ora – bem") << to_qstring(st::layout_msg_en_dash);
    QTest::newRow("leading comma") << "Sim|, e depois" << to_qstring(st::layout_msg_leading_comma);
    QTest::newRow("leading question mark") << "?Sim" << to_qstring(st::layout_msg_leading_question);
    // The line as shown, without its "{…}" codes, is what starts or ends with the mark.
    QTest::newRow("leading comma after a code") << "Sim|{\\an8}, e depois" << to_qstring(st::layout_msg_leading_comma);
    QTest::newRow("leading question mark after codes")
        << "{\\an8}{\\i1}?Sim" << to_qstring(st::layout_msg_leading_question);
    QTest::newRow("hyphen before a closing code") << "{\\i1}Ora bem-{\\i0}" << to_qstring(st::layout_msg_hyphen_at_end);
    QTest::newRow("three lines") << "a|b|c" << to_qstring(st::layout_msg_more_than_two_lines);
    // A CR LF in the text is a line break of the text as shown, also at its ends.
    QTest::newRow("CR LF inside") << "a\r\nb|c" << to_qstring(st::layout_msg_more_than_two_lines);
    QTest::newRow("CR LF at the end") << "a|b\r\n" << to_qstring(st::layout_msg_more_than_two_lines);
    QTest::newRow("several findings in check order")
        << "Ora--bem|?" + l42 + "x|,c-"
        << to_qstring(st::layout_msg_double_hyphen) + to_qstring(st::layout_msg_long_line) + to_qstring(st::layout_msg_leading_question) +
               to_qstring(st::layout_msg_hyphen_at_end) + to_qstring(st::layout_msg_leading_comma) +
               to_qstring(st::layout_msg_more_than_two_lines);
}

void TestSubtitleLayoutReport::findings()
{
    QFETCH(QString, text);
    QFETCH(QString, messages);
    QStringList report;
    // The arguments are the block number, the start and end times, and the text with '|' between
    // lines.
    check_block_layout_errors(report, 7, "00:00:01,000", "00:00:02,000", text);
    if (messages.isEmpty()) {
        QVERIFY2(report.isEmpty(), qPrintable(report.join("/")));
        return;
    }
    // A finding adds two entries: an empty separator, then the entry whose first CR LF line is the
    // number followed by every message.
    QCOMPARE(report.size(), 2);
    QVERIFY(report.at(0).isEmpty());
    const QString header = report.at(1).section(QStringLiteral("\r\n"), 0, 0);
    QCOMPARE(header, "7 " + messages);
}

void TestSubtitleLayoutReport::entry_layout()
{
    QStringList report;
    // In the entry the times are joined by the separator, and the lines are split at '|' with tags
    // and outer blanks removed: "  <i>a|b|c</i>  " gives a, b and c.
    check_block_layout_errors(report, 3, "00:00:01,000", "00:00:02,500", "  <i>a|b|c</i>  ");
    QCOMPARE(report.size(), 2);
    QCOMPARE(report.at(1), "3 " + to_qstring(st::layout_msg_more_than_two_lines) + "\r\n00:00:01,000" +
                               to_qstring(st::time_separator) + "00:00:02,500\r\na\r\nb\r\nc");
}

void TestSubtitleLayoutReport::report_text()
{
    QStringList report;
    check_block_layout_errors(report, 1, "s", "e", "a|b|c");
    check_block_layout_errors(report, 2, "s", "e", "ok");
    check_block_layout_errors(report, 3, "s", "e", "--");
    // Block 2 is clean and adds nothing; the joined text starts with "1 ", separates entries with
    // a blank line and does not end with CR LF.
    const QString text = other_errors_report_text(report);
    QVERIFY(text.startsWith(QStringLiteral("1 ")));
    QVERIFY(text.contains(QStringLiteral("\r\n\r\n3 ")));
    QVERIFY(!text.contains(QStringLiteral("2 ")));
    QVERIFY(!text.endsWith(QStringLiteral("\r\n")));
}

QTEST_GUILESS_MAIN(TestSubtitleLayoutReport)
#include "test_subtitle_layout_report.moc"
