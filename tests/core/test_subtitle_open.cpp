#include "foundation/ui_services.h"
#include "foundation/fixed_text.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/subtitle_texts.h"

#include <QtTest>
#include <sys/stat.h>

using namespace corvelo;
namespace st = corvelo::subtitle_texts;

namespace {

const QString fixtures = QStringLiteral(CORVELO_FIXTURES "/subtitles/");

QByteArray srt_bytes(int cues, const QByteArray &eol = "\r\n", const QByteArray &text = "Texto")
{
    QByteArray b;
    for (int i = 1; i <= cues; ++i) {
        if (i > 1)
            b += eol;
        b += QByteArray::number(i) + eol + "00:00:0" + QByteArray::number(i % 10) + ",000 --> 00:00:0" +
             QByteArray::number(i % 10) + ",500" + eol + text + " " + QByteArray::number(i) + eol;
    }
    return b;
}

} // namespace

class TestSubtitleOpen : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QuietUiServices quiet;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

private slots:
    void init()
    {
        quiet.echo_to_stderr = false;
        quiet.messages.clear();
        set_ui(&quiet);
    }

    void subtitle_type_data();
    void subtitle_type();
    void fixtures_open_data();
    void fixtures_open();
    void encodings_data();
    void encodings();
    void lf_only_reads_like_crlf();
    void normalisation();
    void normalised_text_data();
    void normalised_text();
    void size_limit();
    void refusals_data();
    void refusals();
    void refused_open_leaves_nothing_of_the_earlier_file();
    void capital_extension();
    void dispatch();
    void dropped_files();
    void special_files_are_never_read();
    void refused_while_analysis_runs();
    void notice_marker();
    void absurd_time_numbers_are_kept_as_text();
};

void TestSubtitleOpen::subtitle_type_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("index_error");
    const QString t = "00:00:01,000 --> 00:00:02,000";
    QTest::newRow("SubRip") << QStringList{"1", t, "Olá"} << "SRT" << false;
    QTest::newRow("SubRip after blank lines") << QStringList{"", "  ", "1", t, "Olá"} << "SRT" << false;
    QTest::newRow("SubRip number with spaces") << QStringList{" 12 ", t, "x"} << "SRT" << false;
    QTest::newRow("MicroDVD") << QStringList{"{1}{25}Olá", "{30}{50}Adeus"} << "SUB" << false;
    QTest::newRow("MicroDVD, comma 8 after comma is code 13")
        << QStringList{"{1}{2}A,1234567,B", "{3}{4}x"} << "" << false;
    QTest::newRow("minus one") << QStringList{"-1", t, "x"} << "" << false;
    QTest::newRow("time line first") << QStringList{t, "Olá", ""} << "" << false;
    QTest::newRow("header line") << QStringList{"[Script Info]", "x", "y"} << "" << false;
    QTest::newRow("bracket") << QStringList{"[1][20]Olá", "[25][40]x"} << "" << false;
    QTest::newRow("braced time") << QStringList{"{00:00:01}Olá", "{00:00:02}x"} << "" << false;
    QTest::newRow("plain text") << QStringList{"Olá", "Adeus", "x"} << "" << false;
    QTest::newRow("number too large") << QStringList{"99999999999999", t, "x"} << "" << false;
    QTest::newRow("empty L1 when only the last line is filled") << QStringList{"", "", "1"} << "" << false;
    QTest::newRow("one line: nothing after L1") << QStringList{"1"} << "" << true;
    QTest::newRow("no lines") << QStringList{} << "" << true;
    QTest::newRow("one blank line") << QStringList{""} << "" << true;
}

void TestSubtitleOpen::subtitle_type()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, type);
    QFETCH(bool, index_error);
    bool err = !index_error;
    QCOMPARE(GetSubtitleType(lines, &err), type);
    QCOMPARE(err, index_error);
}

void TestSubtitleOpen::fixtures_open_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first_text");
    QTest::newRow("UTF-8 with BOM") << "utf8_bom.srt" << "utf-8" << 6
                                    << QStringLiteral("Bom dia. Já chegaste?|Ainda não, estou à espera.");
    QTest::newRow("Windows-1252") << "cp1252.srt" << "ansi" << 6
                                  << QStringLiteral("Bom dia. Já chegaste?|Ainda não, estou à espera.");
    QTest::newRow("MicroDVD") << "microdvd.sub" << "ansi" << 6 << QStringLiteral("Bom dia.|Já chegaste?");
}

void TestSubtitleOpen::fixtures_open()
{
    QFETCH(QString, name);
    QFETCH(QString, encoding);
    QFETCH(int, count);
    QFETCH(QString, first_text);
    LoadedSubtitle sub;
    const OpenOutcome out = open_file_by_extension(fixtures + name, true, sub);
    QVERIFY2(out.opened(), qPrintable(out.message));
    QCOMPARE(sub.subtitle_file_path, fixtures + name);
    QCOMPARE(encoding_name(sub.subtitle_encoding), encoding);
    QCOMPARE(sub.count(), count);
    QCOMPARE(sub.row_captions.size(), count);
    QCOMPARE(sub.subtitle_texts.first(), first_text);
    QCOMPARE(sub.subtitle_count_text, QString::number(count));
    QCOMPARE(out.count_text, QString::number(count));
    QCOMPARE(out.charset_text, encoding);
    QCOMPARE(out.format_text, QFileInfo(name).suffix());
    QVERIFY(!out.size_text.isEmpty());
    QCOMPARE(out.window_caption, to_qstring(st::window_caption_prefix) + name);
    QVERIFY(quiet.messages.isEmpty());
    QVERIFY(sub.subtitle_word_index.startsWith(QStringLiteral(" bom dia")));
}

void TestSubtitleOpen::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("last_text");

    const QString accented = QStringLiteral("Ação é já");
    const QByteArray base = srt_bytes(4);
    QTest::newRow("UTF-8 without BOM")
        << base + "\r\n5\r\n00:00:09,000 --> 00:00:09,500\r\n" + accented.toUtf8() + "\r\n" << "utf-8" << accented;
    {
        // Looks like UTF-8 (the byte 99, a trade mark sign in Windows-1252) but is not: read as
        // ANSI, and so written back as ANSI.
        QByteArray b = base + "\r\n5\r\n00:00:09,000 --> 00:00:09,500\r\nMarca\x99 e a\xE7\xE3o\r\n";
        QTest::newRow("looks like UTF-8 but is not") << b << "ansi" << QStringLiteral("Marca™ e ação");
    }
    {
        QByteArray b = "\xEF\xBB\xBF" + base + "\r\n5\r\n00:00:09,000 --> 00:00:09,500\r\nJ\xC3\xA1 \xFF!\r\n";
        QTest::newRow("UTF-8 BOM with a damaged byte") << b << "utf-8" << QStringLiteral("Já \uFFFD!");
    }
    {
        const QString text = QString::fromLatin1(srt_bytes(4)) +
                             QStringLiteral("\r\n5\r\n00:00:09,000 --> 00:00:09,500\r\nÁgua e pão\r\n");
        QByteArray le("\xFF\xFE");
        for (QChar c : text) {
            le += char(c.unicode() & 0xFF);
            le += char(c.unicode() >> 8);
        }
        QTest::newRow("UTF-16 LE with BOM") << le << "ansi" << QStringLiteral("Água e pão");
        // Without the mark: told by the zero in every other byte, either way round.
        QTest::newRow("UTF-16 LE without BOM") << le.mid(2) << "ansi" << QStringLiteral("Água e pão");
        QByteArray be;
        for (qsizetype i = 2; i + 1 < le.size(); i += 2)
            be += QByteArray(1, le[i + 1]) + le[i];
        QTest::newRow("UTF-16 BE without BOM") << be << "ansi" << QStringLiteral("Água e pão");
    }
}

void TestSubtitleOpen::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, last_text);
    LoadedSubtitle sub;
    const OpenOutcome out = open_file_by_extension(write("enc.srt", bytes), true, sub);
    QVERIFY2(out.opened(), qPrintable(out.message));
    QCOMPARE(encoding_name(sub.subtitle_encoding), encoding);
    QCOMPARE(sub.subtitle_texts.last(), last_text);
    QCOMPARE(sub.subtitle_texts.first(), QStringLiteral("Texto 1"));
}

void TestSubtitleOpen::lf_only_reads_like_crlf()
{
    LoadedSubtitle crlf, lf, cr;
    QVERIFY(open_file_by_extension(write("crlf.srt", srt_bytes(6)), true, crlf).opened());
    QVERIFY(open_file_by_extension(write("lf.srt", srt_bytes(6, "\n")), true, lf).opened());
    QVERIFY(open_file_by_extension(write("cr.srt", srt_bytes(6, "\r")), true, cr).opened());
    QCOMPARE(lf.subtitle_texts, crlf.subtitle_texts);
    QCOMPARE(lf.subtitle_end_times, crlf.subtitle_end_times);
    QCOMPARE(cr.subtitle_texts, crlf.subtitle_texts);
}

void TestSubtitleOpen::normalisation()
{
    const QString special = QStringLiteral("“Sim”\u00A0a 20° – já…");
    QByteArray b = srt_bytes(4) + "\r\n5\r\n00:00:09,000 --> 00:00:09,500\r\n" + special.toUtf8() + "\r\n";
    const QString path = write("norm.srt", b);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(path, true, sub).opened());
    QCOMPARE(sub.subtitle_texts.last(), QStringLiteral("\"Sim\" a 20º - já..."));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), b); // the file keeps them until it is saved
}

void TestSubtitleOpen::normalised_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "Bom dia." << "Bom dia.";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one for one") << QStringLiteral("“a”\u00A0b°–c") << QStringLiteral("\"a\" bº-c");
    QTest::newRow("ellipsis alone") << QStringLiteral("…") << "...";
    QTest::newRow("ellipses at both ends") << QStringLiteral("…meio…") << "...meio...";
    QTest::newRow("ellipses side by side") << QStringLiteral("a……b") << "a......b";
    QTest::newRow("ellipsis among the others")
        << QStringLiteral("x “…” y\u00A0…° – …") << QStringLiteral("x \"...\" y ...º - ...");
    QTest::newRow("long run before the only ellipsis") << QString(300, u'z') + QStringLiteral("…–")
                                                       << QString(300, u'z') + "...-";
}

void TestSubtitleOpen::normalised_text()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString kept = text; // a caller's copy is never changed under it
    QCOMPARE(normalise_subtitle_text(text), expected);
    QCOMPARE(text, kept);
    QCOMPARE(normalise_subtitle_text(std::move(text)), expected);
}

void TestSubtitleOpen::size_limit()
{
    QByteArray b = srt_bytes(6);
    QByteArray exact = b + QByteArray(260000 - b.size() - 2, 'x') + "\r\n";
    QCOMPARE(exact.size(), 260000);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(write("exact.srt", exact), true, sub).opened());

    const QString big = write("big.srt", exact + "x");
    OpenOutcome out = open_file_by_extension(big, true, sub);
    QCOMPARE(out.kind, OpenOutcome::Kind::Refused);
    QCOMPARE(out.message, to_qstring(st::msg_file_too_large));
    QCOMPARE(quiet.messages.value(0), to_qstring(st::msg_file_too_large));
    QVERIFY(sub.empty());

    OpenContext advanced;
    advanced.advanced_mode = true;
    QVERIFY(open_file_by_extension(big, true, sub, advanced).opened());

    // Advanced mode has a ceiling of its own.
    QByteArray huge = exact;
    huge.append(QByteArray(max_subtitle_file_size_advanced - huge.size() - 2, 'x') + "\r\n");
    QCOMPARE(huge.size(), max_subtitle_file_size_advanced);
    QVERIFY(open_file_by_extension(write("huge.srt", huge), true, sub, advanced).opened());
    out = open_file_by_extension(write("too-huge.srt", huge + "x"), true, sub, advanced);
    QCOMPARE(out.kind, OpenOutcome::Kind::Refused);
    QCOMPARE(out.message, to_qstring(st::msg_file_too_large_advanced));
    QVERIFY(sub.empty());
}

void TestSubtitleOpen::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString mismatch = to_qstring(st::msg_mismatch_1) + to_qstring(st::msg_mismatch_2) + "SRT" + to_qstring(st::msg_mismatch_3) + "SUB.";
    QByteArray dvd;
    for (int i = 0; i < 6; ++i)
        dvd += "{" + QByteArray::number(i * 10) + "}{" + QByteArray::number(i * 10 + 5) + "}Linha\r\n";
    QTest::newRow("empty file") << "vazio.srt" << QByteArray() << to_qstring(st::msg_empty_file);
    QTest::newRow("MicroDVD under the SubRip extension") << "dvd.srt" << dvd << mismatch;
    QTest::newRow("four cues") << "quatro.srt" << srt_bytes(4) << to_qstring(st::msg_too_few_subtitles);
    QTest::newRow("only blank lines") << "brancas.srt" << QByteArray("\r\n\r\n  \r\n\r\n") << to_qstring(st::msg_not_a_subtitle);
    QTest::newRow("one line") << "uma.srt" << QByteArray("1") << to_qstring(st::msg_not_a_subtitle);
    QTest::newRow("binary") << "bin.srt" << QByteArray("\x00\x01\x02\xFF\xFE\x00\x89PNG\r\n\x1A\n", 14)
                            << to_qstring(st::msg_not_a_subtitle);
    QTest::newRow("truncated UTF-8") << "trunc.srt" << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\xC3")
                                     << to_qstring(st::msg_too_few_subtitles);
    QTest::newRow("absurd cue number") << "num.srt" << QByteArray("99999999999999999999\r\n") + srt_bytes(6)
                                       << to_qstring(st::msg_not_a_subtitle);
    QTest::newRow("MicroDVD lines without braces")
        << "sem.sub" << QByteArray("1 25 Olá\r\n2 50 Adeus\r\n3 75 x\r\n4 99 y\r\n5 120 z\r\n") << to_qstring(st::msg_not_a_subtitle);
    QTest::newRow("time line without separator")
        << "sep.srt" << srt_bytes(2) + "\r\n3\r\n00:00:03,000-->00:00:04,000\r\nx\r\n\r\n" + srt_bytes(3)
        << to_qstring(st::msg_not_a_subtitle) + "\r\n\r\n" + to_qstring(st::msg_time_line_cue) + "3";
}

void TestSubtitleOpen::refusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    LoadedSubtitle sub;
    const OpenOutcome out = open_file_by_extension(write(name, bytes), true, sub);
    QCOMPARE(out.kind, OpenOutcome::Kind::Refused);
    QCOMPARE(out.message, message);
    QCOMPARE(quiet.messages, QStringList{message});
    QVERIFY(sub.empty());
    QVERIFY(sub.row_captions.isEmpty());
    QVERIFY(sub.subtitle_word_index.isEmpty());
}

void TestSubtitleOpen::refused_open_leaves_nothing_of_the_earlier_file()
{
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(fixtures + "utf8_bom.srt", true, sub).opened());
    const QString bad = write("mau.srt", QByteArray("isto não é uma legenda\r\nnada\r\n"));
    QCOMPARE(open_file_by_extension(bad, true, sub).kind, OpenOutcome::Kind::Refused);
    QCOMPARE(sub.subtitle_file_path, bad);
    QVERIFY(sub.empty());
    QVERIFY(sub.row_captions.isEmpty());
    QVERIFY(sub.subtitle_word_index.isEmpty());
    QVERIFY(sub.subtitle_lowercase_text.isEmpty());
    QVERIFY(sub.subtitle_count_text.isEmpty());
    // Too large: refused before anything is read, yet the earlier lists are gone too.
    QVERIFY(open_file_by_extension(fixtures + "utf8_bom.srt", true, sub).opened());
    QByteArray big(260001, 'a');
    QCOMPARE(open_file_by_extension(write("grande.srt", big), true, sub).kind, OpenOutcome::Kind::Refused);
    QVERIFY(sub.empty());
}

void TestSubtitleOpen::capital_extension()
{
    LoadedSubtitle sub;
    const OpenOutcome out = open_file_by_extension(write("MAIUSC.SRT", srt_bytes(5)), true, sub);
    QVERIFY2(out.opened(), qPrintable(out.message));
    QCOMPARE(sub.subtitle_extension, QStringLiteral("SRT"));
    QCOMPARE(out.format_text, QStringLiteral("srt"));
}

void TestSubtitleOpen::dispatch()
{
    LoadedSubtitle sub;
    QStringList archives, videos;
    int prepared = 0;
    OpenContext ctx;
    ctx.open_archive = [&](const QString &p, bool) { archives << p; };
    ctx.open_video = [&](const QString &p) { videos << p; };
    ctx.prepare_window = [&] { ++prepared; };

    const QString zip = write("a.ZIP", "PK");
    const QString rar = write("b.rar", "Rar!");
    const QString avi = write("c.avi", "RIFF");
    const QString txt = write("d.txt", srt_bytes(6));
    QCOMPARE(open_file_by_extension(zip, true, sub, ctx).kind, OpenOutcome::Kind::Archive);
    QCOMPARE(open_file_by_extension(rar, true, sub, ctx).kind, OpenOutcome::Kind::Archive);
    QCOMPARE(open_file_by_extension(avi, true, sub, ctx).kind, OpenOutcome::Kind::Video);
    QCOMPARE(open_file_by_extension(txt, true, sub, ctx).kind, OpenOutcome::Kind::Ignored);
    QCOMPARE(open_file_by_extension(dir.filePath("nao-existe.srt"), true, sub, ctx).kind,
             OpenOutcome::Kind::Ignored);
    QCOMPARE(archives, (QStringList{zip, rar}));
    QCOMPARE(videos, QStringList{avi});
    QCOMPARE(prepared, 0);
    QVERIFY(sub.subtitle_file_path.isEmpty());
    QVERIFY(quiet.messages.isEmpty());

    QVERIFY(open_file_by_extension(write("e.srt", srt_bytes(5)), true, sub, ctx).opened());
    QCOMPARE(prepared, 1);

    // Without the archive hook the file is refused with a message, not dropped silently.
    QCOMPARE(open_file_by_extension(zip, true, sub).kind, OpenOutcome::Kind::Refused);
    QCOMPARE(quiet.messages.size(), 1);
}

// A FIFO or a device named as the subtitle or the archive is refused with its own message,
// without being opened (a FIFO with no writer would block the open for ever), and leaves the
// loaded subtitle as it was.
void TestSubtitleOpen::special_files_are_never_read()
{
    const QString fifo_srt = dir.filePath(QStringLiteral("canal\x1b]0;t\x07.srt"));
    const QString fifo_zip = dir.filePath(QStringLiteral("canal.zip"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo_srt).constData(), 0600), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo_zip).constData(), 0600), 0);
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(write("j.srt", srt_bytes(5)), true, sub).opened());
    const QStringList texts = sub.subtitle_texts;
    int archives = 0;
    OpenContext ctx;
    ctx.open_archive = [&](const QString &, bool) { ++archives; };
    for (const QString &path : {fifo_srt, fifo_zip, QStringLiteral("/dev/null")}) {
        quiet.messages.clear();
        const OpenOutcome o = open_file_by_extension(path, true, sub, ctx);
        QCOMPARE(o.kind, OpenOutcome::Kind::Ignored);
        QCOMPARE(quiet.messages, QStringList{o.message});
        QVERIFY2(o.message.contains(QStringLiteral("não é um ficheiro comum")), qPrintable(o.message));
        QVERIFY2(!o.message.contains(QChar(0x1b)) && !o.message.contains(QChar(0x07)), qPrintable(o.message));
        QCOMPARE(AbrirFicheiroLegenda(path, true, sub).kind, OpenOutcome::Kind::Ignored);
    }
    // The name is shown with its control characters escaped.
    QVERIFY(open_file_by_extension(fifo_srt, true, sub, ctx).message.contains(
        QStringLiteral("canal\\x1B]0;t\\x07.srt")));
    QCOMPARE(archives, 0);
    QCOMPARE(sub.subtitle_texts, texts);
}

void TestSubtitleOpen::dropped_files()
{
    const QString srt = write("f.srt", srt_bytes(5));
    const QString txt = write("g.txt", "x");
    const QString rar1 = write("h.rar", "Rar!");
    const QString rar2 = write("i.RAR", "Rar!");
    const QString missing = dir.filePath("nada.srt");
    QCOMPARE(files_to_open_from_drop({txt, srt}), QStringList{txt});
    QCOMPARE(files_to_open_from_drop({missing, srt}), QStringList{srt});
    QCOMPARE(files_to_open_from_drop({rar1, srt}), (QStringList{srt, rar1}));
    QCOMPARE(files_to_open_from_drop({rar1, rar2}), QStringList{rar2});
    QCOMPARE(files_to_open_from_drop({srt, rar1}), QStringList{srt});
}

void TestSubtitleOpen::refused_while_analysis_runs()
{
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(fixtures + "cp1252.srt", true, sub).opened());
    const LoadedSubtitle before = sub;
    OpenContext ctx;
    ctx.analysis_running = true;
    const OpenOutcome out = open_file_by_extension(fixtures + "utf8_bom.srt", true, sub, ctx);
    QCOMPARE(out.kind, OpenOutcome::Kind::Refused);
    QCOMPARE(sub.subtitle_texts, before.subtitle_texts);
    QCOMPARE(sub.subtitle_file_path, before.subtitle_file_path);
}

void TestSubtitleOpen::notice_marker()
{
    LoadedSubtitle sub;
    OpenOutcome out = open_file_by_extension(
        write("n.srt", srt_bytes(5) + "\r\n6\r\n00:00:09,000 --> 00:00:09,500\r\n" + to_qstring(st::notice_marker).toUtf8() + "\r\n"),
        true, sub);
    QVERIFY(out.opened());
    QCOMPARE(out.notice, to_qstring(st::notice_text));
    out = open_file_by_extension(write("m.srt", srt_bytes(5)), true, sub);
    QVERIFY(out.notice.isEmpty());
}

void TestSubtitleOpen::absurd_time_numbers_are_kept_as_text()
{
    // Times are never parsed: whatever the time line holds comes back as written.
    QByteArray b = srt_bytes(4) + "\r\n5\r\n-99999999999:99:99,9999 --> 4294967296:-1:00,000\r\nx\r\n";
    LoadedSubtitle sub;
    QVERIFY(open_file_by_extension(write("tempos.srt", b), true, sub).opened());
    QCOMPARE(sub.subtitle_start_times.last(), QStringLiteral("-99999999999:99:99,9999"));
    QCOMPARE(sub.subtitle_end_times.last(), QStringLiteral("4294967296:-1:00,000"));
}

QTEST_GUILESS_MAIN(TestSubtitleOpen)
#include "test_subtitle_open.moc"
