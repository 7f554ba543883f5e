#include "foundation/file_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/large_buffers.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/srt_layout_report.h"
#include "subtitles/subtitle_readers.h"

#include <QtTest>

using namespace corvelo;

namespace {

const QString T = QStringLiteral("00:00:01,000 --> 00:00:02,000");

// The lines of a file whose text is s with eol as its line break, split as the open path
// splits a file.
QStringList lines_of(const QString &s, const QString &eol = QStringLiteral("\r\n"))
{
    QString text = s;
    text.replace(QLatin1Char('\n'), eol);
    return split_text_lines(text);
}

// n ordinary cues "F1".."Fn", each followed by its blank line.
QString filler(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QString::number(i) + "\n" + T + "\nF" + QString::number(i) + "\n\n";
    return s;
}

QStringList fillers(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << "F" + QString::number(i);
    return l;
}

} // namespace

class TestSubtitleReaders : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        static QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
    }

    void srt_state_machine_data();
    void srt_state_machine();
    void srt_time_line_without_separator();
    void srt_keeps_time_text_and_captions();
    void srt_without_interfase_adds_no_rows();
    void microdvd_data();
    void microdvd();
    void microdvd_without_any_brace();
    void word_index();
    void word_index_lower_case_is_unicode_lower_case();
    void reader_index_equals_one_by_one_data();
    void reader_index_equals_one_by_one();
    void layout_report_only_in_advanced_mode();
    void layout_report_is_that_of_the_blocks_read_data();
    void layout_report_is_that_of_the_blocks_read();
    void stored_strings_stand_alone();
    void buffers_made_ready_keep_what_they_hold();
    void lines_in_the_text_room_data();
    void lines_in_the_text_room();
};

void TestSubtitleReaders::srt_state_machine_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("captions");

    const QStringList f4 = fillers(4);
    const QStringList c5 = {"1", "2", "3", "4", "5"};

    QTest::newRow("ordinary, no final blank line or line break")
        << filler(4) + "5\n" + T + "\nLinha um\nLinha dois" << true << f4 + QStringList{"Linha um|Linha dois"} << c5;
    QTest::newRow("several final blank lines dropped")
        << filler(4) + "5\n" + T + "\nFim\n\n\n" << true << f4 + QStringList{"Fim"} << c5;
    QTest::newRow("blank line inside a cue")
        << filler(4) + "5\n" + T + "\nUm\n\nTrês" << true << f4 + QStringList{"Um||Três"} << c5;
    QTest::newRow("two blank lines between cues")
        << "1\n" + T + "\nA\n\n\n2\n" + T + "\nB\n\n3\n" + T + "\nC\n\n4\n" + T + "\nD\n\n5\n" + T + "\nE"
        << true << QStringList{"A", "B", "C", "D", "E"} << c5;
    QTest::newRow("markup tags kept in the text")
        << filler(4) + "5\n" + T + "\n<i>Olá</i>\n{\\an8}<font color=\"#ffff00\">Topo</font>" << true
        << f4 + QStringList{"<i>Olá</i>|{\\an8}<font color=\"#ffff00\">Topo</font>"} << c5;
    QTest::newRow("numbers in the text are not cue numbers")
        << "1\n" + T + "\nEram\n42\nanos\n\n2\n" + T + "\nB\n\n3\n" + T + "\nC\n\n4\n" + T + "\nD\n\n5\n" + T + "\nE"
        << true << QStringList{"Eram|42|anos", "B", "C", "D", "E"} << c5;
    QTest::newRow("cue number with leading zeros is the caption")
        << "001\n" + T + "\nA\n\n002\n" + T + "\nB\n\n003\n" + T + "\nC\n\n004\n" + T + "\nD\n\n005\n" + T + "\nE"
        << true << QStringList{"A", "B", "C", "D", "E"} << QStringList{"001", "002", "003", "004", "005"};
    QTest::newRow("blank line before the number missing: nothing lost")
        << "1\n" + T + "\nSó uma\n2\n" + T + "\nA\nB\n\n3\n" + T + "\nD\n\n4\n" + T + "\nE\n\n5\n" + T + "\nF"
        << true << QStringList{"Só uma", "A|B", "D", "E", "F"} << c5;
    QString no_blank_lines;
    QStringList two_line_texts, c6 = c5 + QStringList{"6"};
    for (int i = 1; i <= 6; ++i) {
        no_blank_lines += QString::number(i) + "\n" + T + "\nPrimeira " + QString::number(i) + "\nSegunda " + QString::number(i) + "\n";
        two_line_texts << "Primeira " + QString::number(i) + "|Segunda " + QString::number(i);
    }
    QTest::newRow("no blank lines between cues: nothing lost") << no_blank_lines << true << two_line_texts << c6;
    QTest::newRow("number line missing: caption empty, nothing lost")
        << "1\n" + T + "\nA\nB\n\n" + T + "\nC\n\n3\n" + T + "\nD\n\n4\n" + T + "\nE\n\n5\n" + T + "\nF"
        << true << QStringList{"A|B", "C", "D", "E", "F"} << QStringList{"1", "", "3", "4", "5"};
    QTest::newRow("damaged number line after a blank line is still the number")
        << "1\n" + T + "\nA\n\n2a\n" + T + "\nB\n\n3\n" + T + "\nC\n\n4\n" + T + "\nD\n\n5\n" + T + "\nE"
        << true << QStringList{"A", "B", "C", "D", "E"} << QStringList{"1", "2a", "3", "4", "5"};
    QTest::newRow("cue without text")
        << "1\n" + T + "\n\n2\n" + T + "\nB\n\n3\n" + T + "\nC\n\n4\n" + T + "\nD\n\n5\n" + T + "\nE"
        << true << QStringList{"", "B", "C", "D", "E"} << c5;
    QTest::newRow("final time line and one blank line: empty final text")
        << filler(4) + "5\n" + T + "\n\n" << true << f4 + QStringList{""} << c5;
    QTest::newRow("final time line with nothing after: dropped")
        << filler(4) + "5\n" + T << false << f4 << QStringList{"1", "2", "3", "4"};
    QTest::newRow("final line of spaces ends the text with a bar")
        << filler(4) + "5\n" + T + "\nFim\n   " << true << f4 + QStringList{"Fim|"} << c5;
    QTest::newRow("leading spaces and tabs removed")
        << filler(4) + "5\n" + T + "\n   Olá\n\tAdeus" << true << f4 + QStringList{"Olá|Adeus"} << c5;
    QTest::newRow("dialogue dash gets its space")
        << filler(4) + "5\n" + T + "\n-Vem.\n-Vou." << true << f4 + QStringList{"- Vem.|- Vou."} << c5;
    QTest::newRow("four cues are too few")
        << filler(3) + "4\n" + T + "\nFim" << false << fillers(3) + QStringList{"Fim"} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("lines before the first number line are its number")
        << "lixo\n" + filler(5) << true << QStringList{"F1", "F2", "F3", "F4", "F5"}
        << QStringList{"lixo", "2", "3", "4", "5"};
    QTest::newRow("only blank lines") << "\n\n\n" << false << QStringList{} << QStringList{};
    QTest::newRow("no lines at all") << "" << false << QStringList{} << QStringList{};
}

void TestSubtitleReaders::srt_state_machine()
{
    QFETCH(QString, input);
    QFETCH(bool, ok);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, captions);

    // The same file with CR LF, LF only and CR only line breaks.
    for (const QString &eol : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        LoadedSubtitle sub;
        const ReadResult r = analisar_srt(sub, lines_of(input, eol), true);
        QCOMPARE(r.ok, ok);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(sub.subtitle_texts, texts);
        QCOMPARE(sub.row_captions, captions);
        QCOMPARE(sub.subtitle_start_times.size(), sub.subtitle_texts.size());
        QCOMPARE(sub.subtitle_end_times.size(), sub.subtitle_texts.size());
    }
}

void TestSubtitleReaders::srt_time_line_without_separator()
{
    LoadedSubtitle sub;
    const QString input = filler(2) + "3\n00:00:05,000-->00:00:06,000\nSem espaços\n\n" + filler(3);
    const ReadResult r = analisar_srt(sub, lines_of(input), true);
    QVERIFY(!r.ok);
    QVERIFY(r.message.endsWith(QStringLiteral("número 3")));
    QCOMPARE(sub.subtitle_texts, fillers(2)); // the read stopped at the bad cue
}

void TestSubtitleReaders::srt_keeps_time_text_and_captions()
{
    LoadedSubtitle sub;
    const QString input = filler(4) + "5\n00:01:02,003 --> 00:01:04,500 X1:100 X2:200 Y1:10 Y2:20\nTexto";
    QVERIFY(analisar_srt(sub, lines_of(input), true).ok);
    QCOMPARE(sub.subtitle_start_times.last(), QStringLiteral("00:01:02,003"));
    QCOMPARE(sub.subtitle_end_times.last(), QStringLiteral("00:01:04,500 X1:100 X2:200 Y1:10 Y2:20"));
    QCOMPARE(sub.subtitle_start_times.first(), QStringLiteral("00:00:01,000"));
    QCOMPARE(sub.subtitle_end_times.first(), QStringLiteral("00:00:02,000"));
}

void TestSubtitleReaders::srt_without_interfase_adds_no_rows()
{
    LoadedSubtitle sub;
    QVERIFY(analisar_srt(sub, lines_of(filler(5)), false).ok);
    QCOMPARE(sub.count(), 5);
    QVERIFY(sub.row_captions.isEmpty());
    QVERIFY(sub.subtitle_word_index.isEmpty());
}

void TestSubtitleReaders::microdvd_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    QTest::newRow("two tokens, two lines") << "{10}{50}Olá.|Adeus." << "{10}" << "{50}" << "Olá.|Adeus.";
    QTest::newRow("style token stays in the text") << "{1}{2}{y:i}Itálico" << "{1}" << "{2}" << "{y:i}Itálico";
    QTest::newRow("one token only") << "{10} sem fim" << "{10}" << "" << " sem fim";
    QTest::newRow("no closing brace") << "{abc" << "" << "" << "{abc";
    QTest::newRow("text not trimmed") << "{1}{2}  dois espaços  " << "{1}" << "{2}" << "  dois espaços  ";
}

void TestSubtitleReaders::microdvd()
{
    QFETCH(QString, line);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, text);
    QStringList lines = {line, " {1}{2}ignorada: começa por espaço", "", "sem chavetas"};
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("{%1}{%2}Mais uma").arg(100 + i).arg(110 + i);
    LoadedSubtitle sub;
    const ReadResult r = analisar_sub(sub, lines);
    QVERIFY(r.ok);
    QCOMPARE(sub.count(), 5);
    QCOMPARE(sub.subtitle_start_times.first(), start);
    QCOMPARE(sub.subtitle_end_times.first(), end);
    QCOMPARE(sub.subtitle_texts.first(), text);
    QCOMPARE(sub.row_captions, (QStringList{"1", "2", "3", "4", "5"}));
}

void TestSubtitleReaders::microdvd_without_any_brace()
{
    LoadedSubtitle sub;
    const ReadResult r = analisar_sub(sub, QStringList{"a", "b", "c", "d", "e", "f"});
    QVERIFY(!r.ok);
    QVERIFY(!r.message.isEmpty());
    QVERIFY(sub.empty());
}

void TestSubtitleReaders::word_index()
{
    LoadedSubtitle sub;
    index_subtitle_words(sub, QStringLiteral("Olá, Mundo!|<font color=\"#ff0000\">COR</font>"));
    index_subtitle_words(sub, QStringLiteral("Até já."));
    // Both begin with a space and hold one segment per subtitle, in order.
    QVERIFY(sub.subtitle_lowercase_text.startsWith(QStringLiteral(" olá, mundo!|")));
    QVERIFY(sub.subtitle_lowercase_text.endsWith(QStringLiteral(" até já.")));
    QVERIFY(!sub.subtitle_lowercase_text.contains(QStringLiteral("font")));
    QVERIFY(sub.subtitle_word_index.startsWith(QStringLiteral(" olá  mundo ")));
    QVERIFY(!sub.subtitle_word_index.contains(QLatin1Char('|')));
    QVERIFY(!sub.subtitle_word_index.contains(QLatin1Char(',')));
    QVERIFY(!sub.subtitle_word_index.contains(QStringLiteral("font")));
    QVERIFY(sub.subtitle_word_index.endsWith(QStringLiteral(" até já ")));
}

void TestSubtitleReaders::word_index_lower_case_is_unicode_lower_case()
{
    // Every Latin-1 character, alone and beside characters from further up.
    QString latin1;
    for (char16_t u = 0x20; u < 0x100; ++u)
        if (u != u'<' && u != u'|')
            latin1 += QChar(u);
    for (const QString &text : {latin1, latin1 + QStringLiteral("ŒÇ İ Ǆ ΣΑΣ"), QStringLiteral("ÁGUA’S")}) {
        LoadedSubtitle sub;
        index_subtitle_words(sub, text);
        QCOMPARE(sub.subtitle_lowercase_text, u' ' + text.toLower());
    }
}

void TestSubtitleReaders::reader_index_equals_one_by_one_data()
{
    QTest::addColumn<QString>("last_text");
    QTest::newRow("plain") << "Olá, mundo."; 
    QTest::newRow("every markup token")
        << "<b>a</b><i>b</i><u>c</u></s>{y:i}d{/y}{\\an8}{\\an7}{\\an9}{y:b}{\\i1}{\\i0}{\\b1}{\\b0}e";
    QTest::newRow("tokens cut by the line end") << "fim <|i> {y:|i} {\\an|8}";
    QTest::newRow("capital tokens and font tags") << "<I>Olá</I> <FONT COLOR=\"#fff\">Cor</FONT>";
    QTest::newRow("empty") << "";
    QTest::newRow("punctuation only") << "?!.,:;()[]«»‘\"/¡";
    QTest::newRow("Latin-1 capitals") << "ÀÉÎÕÜ ÇÑ × Ø Þ ß ÿ µ";
    QTest::newRow("beyond Latin-1") << "Ελληνικά ΑΒΓ l’água İstanbul ǅ";
    QTest::newRow("a NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

void TestSubtitleReaders::reader_index_equals_one_by_one()
{
    QFETCH(QString, last_text);
    QStringList lines = lines_of(filler(4) + "5\n" + T);
    lines << last_text.split(QLatin1Char('|'));
    for (const TextEncoding enc : {TextEncoding::Ansi, TextEncoding::Utf8}) {
        LoadedSubtitle sub;
        sub.subtitle_encoding = enc;
        QVERIFY(analisar_srt(sub, lines, true).ok);
        LoadedSubtitle one;
        one.subtitle_encoding = enc;
        for (const QString &t : sub.subtitle_texts)
            index_subtitle_words(one, t);
        QCOMPARE(sub.subtitle_word_index, one.subtitle_word_index);
        QCOMPARE(sub.subtitle_lowercase_text, one.subtitle_lowercase_text);
    }
}

void TestSubtitleReaders::layout_report_only_in_advanced_mode()
{
    const QString input = filler(4) + "5\n" + T + "\n--Isto é uma linha bem comprida que passa do limite";
    LoadedSubtitle plain;
    QVERIFY(analisar_srt(plain, lines_of(input), true).ok);
    QVERIFY(plain.other_errors_report.isEmpty());

    LoadedSubtitle advanced;
    QVERIFY(analisar_srt(advanced, lines_of(input), true, {}, true).ok);
    QCOMPARE(advanced.other_errors_report.size(), 2);
    QVERIFY(advanced.other_errors_report.at(0).isEmpty());
    QVERIFY(advanced.other_errors_report.at(1).startsWith(QStringLiteral("5 ")));
}

void TestSubtitleReaders::layout_report_is_that_of_the_blocks_read_data()
{
    QTest::addColumn<QString>("input");
    const QString bad = QStringLiteral("--Isto é uma linha bem comprida que passa do limite");
    QTest::newRow("no finding") << filler(6);
    QTest::newRow("first block") << "1\n" + T + "\n" + bad + "\n\n" + filler(6);
    QTest::newRow("after clean blocks, several")
        << filler(5) + "6\n" + T + "\na|b|c\n\n7\n" + T + "\nok\n\n8\n" + T + "\n<i></i>\n\n9\n" + T + "\n" + bad;
    QTest::newRow("numbers are the blocks read, not the file's")
        << filler(5) + "40\n" + T + "\n?Sim\n\n\n41\n" + T + "\nOra--bem\n";
    QTest::newRow("a broken time line ends the read")
        << filler(3) + "4\n" + T + "\n,vírgula\n\n5\n00:00:01,000 -->00:00:02,000\nF5\n\n" + filler(2);
}

void TestSubtitleReaders::layout_report_is_that_of_the_blocks_read()
{
    // The report written when first asked for is the one written block by block as the cues
    // are read, and stays so when the lists change before it is asked for.
    QFETCH(QString, input);
    LoadedSubtitle sub;
    analisar_srt(sub, lines_of(input), true, {}, true);
    QStringList expected;
    for (qsizetype k = 0; k < sub.count(); ++k)
        check_block_layout_errors(expected, int(k + 1), sub.subtitle_start_times.at(k), sub.subtitle_end_times.at(k),
                                  sub.subtitle_texts.at(k));
    QCOMPARE(sub.other_errors_report.isEmpty(), expected.isEmpty());
    LayoutReport kept = sub.other_errors_report;
    for (QString &t : sub.subtitle_texts)
        t = QStringLiteral("a|b|c|d");
    sub.subtitle_start_times.removeFirst();
    QCOMPARE(sub.other_errors_report.items(), expected);
    QCOMPARE(kept.items(), expected);
    sub.other_errors_report.clear();
    QVERIFY(sub.other_errors_report.isEmpty());
    QCOMPARE(kept.size(), expected.size());
}

void TestSubtitleReaders::stored_strings_stand_alone()
{
    // The texts, times and captions a read stores are strings of their own: changing one, or
    // letting the subtitle go, leaves the others as they were.
    QStringList texts, starts, captions;
    QString kept;
    {
        LoadedSubtitle sub;
        QVERIFY(analisar_srt(sub, lines_of(filler(6)), true).ok);
        sub.subtitle_texts[2] += QStringLiteral(" mais");
        sub.subtitle_texts[3].prepend(QStringLiteral("antes "));
        sub.subtitle_start_times[0].replace(0, 2, QStringLiteral("99"));
        texts = sub.subtitle_texts;
        starts = sub.subtitle_start_times;
        captions = sub.row_captions;
        kept = sub.subtitle_texts.at(4);
    }
    QCOMPARE(texts, QStringList({"F1", "F2", "F3 mais", "antes F4", "F5", "F6"}));
    QCOMPARE(starts.at(0), QStringLiteral("99:00:01,000"));
    QCOMPARE(starts.at(1), QStringLiteral("00:00:01,000"));
    QCOMPARE(captions, QStringList({"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(kept, QStringLiteral("F5"));
    // Each ends where a string ends.
    QCOMPARE(kept.utf16()[kept.size()], u'\0');
    QCOMPARE(captions.at(0).utf16()[1], u'\0');
    kept += QStringLiteral("!");
    QCOMPARE(texts.at(4), QStringLiteral("F5"));
    QCOMPARE(texts.at(5), QStringLiteral("F6"));
}

void TestSubtitleReaders::buffers_made_ready_keep_what_they_hold()
{
    // Made ready for writing, in one go or step by step, memory keeps what it holds, at either
    // end of the ranges too, and takes what is written next.
    QByteArray buffer(3 * 1024 * 1024 + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < buffer.size(); ++i)
        buffer[i] = char(i * 7 + 3);
    const QByteArray before = buffer;
    char *d = buffer.data();
    prepare_for_writing(d + 5, 100000);
    prepare_for_writing(d + 1, 1);
    WrittenAhead ahead(d + 200000, d + buffer.size());
    for (qsizetype at = 200000; at <= buffer.size(); at += 33333)
        ahead.reach(d + at);
    ahead.reach(d + buffer.size());
    QVERIFY(buffer == before);
    buffer.fill('x');
    QCOMPARE(buffer.count('x'), buffer.size());
}

void TestSubtitleReaders::lines_in_the_text_room_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << "1\r\n" + T + "\r\nOlá\r\n\r\n";
    QTest::newRow("LF, CR and mixed") << "a\nb\rc\r\n\n\rd";
    QTest::newRow("no line break") << "só uma linha";
    QTest::newRow("empty") << "";
    QTest::newRow("breaks only") << "\r\n\r\r\n\n";
}

void TestSubtitleReaders::lines_in_the_text_room()
{
    // Whether the views fit in the room behind the text or not, they are the lines
    // text_line_views gives.
    QFETCH(QString, text);
    const std::vector<QStringView> expected = text_line_views(text);
    for (const qsizetype room : {qsizetype(0), qsizetype(10), text.size() * 16 + 64}) {
        QString t = text;
        t.reserve(text.size() + room);
        const TextLines lines = text_lines_in_room(t);
        QCOMPARE(lines.views.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            QCOMPARE(lines.views[k].toString(), expected[k].toString());
    }
}

QTEST_GUILESS_MAIN(TestSubtitleReaders)
#include "test_subtitle_readers.moc"
