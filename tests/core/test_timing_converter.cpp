/*
 * Checks the timing converter's functions. These parse frame-rate texts, convert time texts to
 * frame numbers and back, and turn SubRip blocks into MicroDVD lines and back. They also read SAMI
 * sync lines, format milliseconds as times and prepare converted lines for saving. Most tests are
 * data-driven, with rows compared as exact texts. ms_of parses times back into milliseconds for
 * the round-trip test, which checks closeness within one frame instead of exact equality.
 * QTEST_APPLESS_MAIN runs everything without an application object.
 */
#include "subtitles/converter_texts.h"
#include "foundation/fixed_text.h"
#include "subtitles/timing_converter.h"

#include <QtTest>
#include <cmath>

using namespace corvelo;

namespace {

// Milliseconds of a time text, -1 when it is not one.
qint64 ms_of(const QString &time)
{
    // Hours need two or more digits, so "100:00:00,000" still parses; milliseconds must be exactly
    // three digits. "01:02:03,004" gives ((1·60+2)·60+3)·1000+4 = 3723004.
    static const QRegularExpression re(QStringLiteral("^(\\d{2,}):(\\d{2}):(\\d{2}),(\\d{3})$"));
    const auto m = re.match(time);
    if (!m.hasMatch())
        return -1;
    return ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60
            + m.captured(3).toLongLong()) * 1000 + m.captured(4).toLongLong();
}

QString srt_time(qint64 ms)
{
    return MSecs2Time(ms);
}

} // namespace

class TestTimingConverter : public QObject {
    Q_OBJECT
private slots:
    void frame_rates_of_the_list_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rate");
        // values[i] is the rate expected from the i-th item of frame_rate_items; the rows pair the
        // two by index.
        const double values[] = {15, 20, 23.976, 23.978, 24, 25, 29.97, 30};
        const QStringList items = to_qstring_list(converter_texts::frame_rate_items);
        for (int i = 0; i < items.size(); ++i)
            QTest::newRow(qPrintable(items[i])) << items[i] << values[i];
        QTest::newRow("dot") << QStringLiteral("23.976") << 23.976;
        // The fraction is read as written, keeping a leading zero: "23,0976" gives 23.0976, not
        // 23.976. Letters are skipped, and a text without digits gives 0.
        QTest::newRow("one fraction digit of 1") << QStringLiteral("25,1") << 25.1;
        QTest::newRow("leading zero of the fraction") << QStringLiteral("23,0976") << 23.0976;
        QTest::newRow("letters skipped") << QStringLiteral("25 fps") << 25.0;
        QTest::newRow("no digit") << QStringLiteral("...") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
    }
    void frame_rates_of_the_list()
    {
        QFETCH(QString, text);
        QFETCH(double, rate);
        QVERIFY2(std::abs(frame_rate_from_text(text) - rate) < 1e-9,
                 qPrintable(QString::number(frame_rate_from_text(text), 'g', 12)));
        // A rate counts as usable exactly when the expected rate is above zero, so the 0 from
        // "..." or an empty text is rejected.
        QCOMPARE(usable_frame_rate(frame_rate_from_text(text)), rate > 0);
    }

    // Both directions at the rates of the list.
    void conversions_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("time_of_frame");
        // Each row gives a time, the frame it maps to, and the time that frame maps back to. At 25
        // fps these agree; at fractional rates they drift. For example, 10 s · 23.976 = 239.76
        // rounds to frame 240, and 240 / 23.976 = 10.010 s.
        QTest::newRow("25: one second") << "25" << "00:00:01,000" << "25" << "00:00:01,000";
        QTest::newRow("25: one frame") << "25" << "00:00:00,040" << "1" << "00:00:00,040";
        QTest::newRow("25: one minute") << "25" << "00:01:00,000" << "1500" << "00:01:00,000";
        QTest::newRow("25: hours past 24") << "25" << "25:00:00,000" << "2250000" << "25:00:00,000";
        QTest::newRow("23,976: ten seconds") << "23,976" << "00:00:10,000" << "240" << "00:00:10,010";
        QTest::newRow("23,976: one hour") << "23,976" << "01:00:00,000" << "86314" << "01:00:00,017";
        QTest::newRow("29,97: ten seconds") << "29,97" << "00:00:10,000" << "300" << "00:00:10,010";
        // 60 s · 29.97 = 1798.2 gives frame 1798, and 1798 / 29.97 = 59.993 s, so the time comes
        // back just short of a minute.
        QTest::newRow("29,97: one minute") << "29,97" << "00:01:00,000" << "1798" << "00:00:59,993";
        // Exact halves round to the even frame: 0.1 s · 15 = 1.5 gives 2, 0.025 s · 20 = 0.5 gives
        // 0, and 0.075 s · 20 = 1.5 gives 2.
        QTest::newRow("15: half to even up") << "15" << "00:00:00,100" << "2" << "00:00:00,133";
        QTest::newRow("20: half to even down") << "20" << "00:00:00,025" << "0" << "00:00:00,000";
        QTest::newRow("20: half to even up") << "20" << "00:00:00,075" << "2" << "00:00:00,100";
        QTest::newRow("24: one hour") << "24" << "01:00:00,000" << "86400" << "01:00:00,000";
        // 359999.999 s · 30 = 10799999.97 rounds to 10800000 frames, which is exactly 360000 s, so
        // the hours grow to three digits.
        QTest::newRow("30: last time of two-digit hours")
            << "30" << "99:59:59,999" << "10800000" << "100:00:00,000";
        QTest::newRow("23,978: milliseconds carried into minutes")
            << "23,978" << "02:05:00,000" << "179835" << "02:05:00,000";
    }
    void conversions()
    {
        QFETCH(QString, rate);
        QFETCH(QString, time);
        QFETCH(QString, frame);
        QFETCH(QString, time_of_frame);
        const double r = frame_rate_from_text(rate);
        QCOMPARE(Time2FrameNo(time, r), frame);
        QCOMPARE(FrameNo2Time(frame, r), time_of_frame);
    }

    void lenient_clock_texts_data()
    {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<qint64>("seconds");
        // Fields are counted in seconds and may exceed their usual ranges (75 s, 61 min = 3660 s),
        // and hours do not wrap at 24. Letters, a missing field or a sign give 0.
        QTest::newRow("plain") << "01:02:03" << qint64(3723);
        QTest::newRow("seconds carried") << "00:00:75" << qint64(75);
        QTest::newRow("minutes carried") << "00:61:00" << qint64(3660);
        QTest::newRow("hours not wrapped") << "30:00:00" << qint64(108000);
        QTest::newRow("letters") << "0a:00:00" << qint64(0);
        QTest::newRow("two fields") << "01:02" << qint64(0);
        QTest::newRow("sign") << "-1:00:00" << qint64(0);
    }
    void lenient_clock_texts()
    {
        QFETCH(QString, clock);
        QFETCH(qint64, seconds);
        QCOMPARE(parse_time_lenient(clock), seconds);
    }

    void faulty_frames_and_rates_give_no_time()
    {
        // Negative, oversized, non-numeric or empty frame texts and zero, negative or NaN rates
        // all produce an empty time.
        QCOMPARE(FrameNo2Time(QStringLiteral("-25"), 25), QString());
        QCOMPARE(FrameNo2Time(QStringLiteral("99999999999"), 25), QString());
        QCOMPARE(FrameNo2Time(QStringLiteral("2a"), 25), QString());
        QCOMPARE(FrameNo2Time(QString(), 25), QString());
        QCOMPARE(FrameNo2Time(QStringLiteral("25"), 0), QString());
        QCOMPARE(FrameNo2Time(QStringLiteral("25"), -25), QString());
        QCOMPARE(FrameNo2Time(QStringLiteral("25"), std::nan("")), QString());
        QCOMPARE(Time2FrameNo(QStringLiteral("00:00:01,000"), 0), QString());
        // The largest frame still gives a time: hours of more digits.
        QCOMPARE(FrameNo2Time(QStringLiteral("2147483647"), 15), QStringLiteral("39768:12:56,467"));
        // Milliseconds that are not three digits count as 0.
        QCOMPARE(Time2FrameNo(QStringLiteral("00:00:01,-12"), 25), QStringLiteral("25"));
    }

    // At 25 fps, 1 s and 2 s become {25}{50}, and anything after the end time, such as
    // coordinates, is dropped. Lines without the arrow, with a shortened end time, or without
    // times at all come back unchanged.
    void time_lines_to_frame_tokens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");
        QTest::newRow("time line") << "00:00:01,000 --> 00:00:02,000" << "{25}{50}";
        QTest::newRow("coordinates after it") << "00:00:01,000 --> 00:00:02,000 X1:10" << "{25}{50}";
        QTest::newRow("no arrow") << "00:00:01,000 00:00:02,000" << "00:00:01,000 00:00:02,000";
        QTest::newRow("short end") << "00:00:01,000 --> 00:00:02" << "00:00:01,000 --> 00:00:02";
        QTest::newRow("text") << "Olá, mundo" << "Olá, mundo";
    }
    void time_lines_to_frame_tokens()
    {
        QFETCH(QString, line);
        QFETCH(QString, result);
        QCOMPARE(ConvertSRT2MicroDVD(line, 25), result);
    }

    void subrip_list_to_microdvd()
    {
        QStringList lines = {"1",
                             "00:00:01,000 --> 00:00:02,000",
                             "<i>Primeira linha</i>",
                             "segunda linha",
                             "",
                             "2",
                             "00:00:03,000 --> 00:00:04,500",
                             "Outra legenda",
                             "<I>e mais uma</I>",
                             ""};
        QList<int> positions;
        int maximum = -1;
        // The callback receives each position with the maximum; for ten lines it is called ten
        // times, the last time with 9, which is also the maximum.
        const ConversionCount count = ConvertToMicroDVD(lines, 25, [&](int p, int m) {
            positions << p;
            maximum = m;
        });
        // Each block collapses into one line: its frames, then its text lines joined by "|", with
        // a line fully wrapped in <i> turned into a {y:i} prefix for that line only. The end 4,500
        // s · 25 = 112.5 rounds half to even, giving 112.
        QCOMPARE(lines, QStringList({"{25}{50}{y:i}Primeira linha|segunda linha",
                                     "{75}{112}Outra legenda|{y:i}e mais uma"}));
        QCOMPARE(count.converted, 2);
        QCOMPARE(count.skipped, 0);
        QCOMPARE(maximum, 9);
        QCOMPARE(positions.size(), 10);
        QCOMPARE(positions.last(), 9);
    }

    void subrip_cue_with_a_broken_time_line_is_left_out()
    {
        QStringList lines = {"1", "00:00:01,000 --> nunca", "Perdida", "", "2",
                             "00:00:03,000 --> 00:00:04,000", "Fica", ""};
        // The block whose end time is not a time is dropped and counted as skipped, and the
        // remaining block keeps its own frames.
        const ConversionCount count = ConvertToMicroDVD(lines, 25);
        QCOMPARE(lines, QStringList({"{75}{100}Fica"}));
        QCOMPARE(count.converted, 1);
        QCOMPARE(count.skipped, 1);
    }

    void microdvd_lines_to_subrip_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");
        // "|" becomes CR LF and {y:i} becomes <i>…</i> around that line. A line that ends after
        // the second brace, has only one number, has an empty number or has a frame too large
        // gives an empty result.
        QTest::newRow("two lines") << "{25}{50}Olá|mundo"
                                   << "00:00:01,000 --> 00:00:02,000\r\nOlá\r\nmundo";
        QTest::newRow("style of one line")
            << "{25}{50}{y:i}Olá|mundo" << "00:00:01,000 --> 00:00:02,000\r\n<i>Olá</i>\r\nmundo";
        QTest::newRow("style of both lines")
            << "{25}{50}{Y:i}Olá|{y:i}mundo"
            << "00:00:01,000 --> 00:00:02,000\r\n<i>Olá</i>\r\n<i>mundo</i>";
        QTest::newRow("ends after the second brace") << "{100}{250}" << "";
        QTest::newRow("one number") << "{100}Olá, mundo" << "";
        QTest::newRow("empty number") << "{}{250}Olá" << "";
        QTest::newRow("frame too large") << "{1}{99999999999}Olá" << "";
    }
    void microdvd_lines_to_subrip()
    {
        QFETCH(QString, line);
        QFETCH(QString, result);
        QCOMPARE(ConvertMicroDVD2SRT(line, 25), result);
    }

    void microdvd_list_to_subrip()
    {
        QStringList lines = {"{25}{50}Olá|mundo", "{1}{25}a", "", "{x}{y}lixo", "{100}{250}",
                             "  {75}{100}{y:i}Fim  "};
        // Surrounding blanks on a line are trimmed before it is read. Cues are renumbered from 1
        // and separated by one blank line, with none after the last.
        const ConversionCount count = ConvertToSRT(lines, 25);
        QCOMPARE(lines, QStringList({"1", "00:00:01,000 --> 00:00:02,000", "Olá", "mundo", "",
                                     "2", "00:00:03,000 --> 00:00:04,000", "<i>Fim</i>"}));
        QCOMPARE(count.converted, 2);
        QCOMPARE(count.skipped, 1); // "{100}{250}": the short line and the letters are no cues
    }

    void unusable_rate_leaves_the_lists()
    {
        QStringList srt = {"1", "00:00:01,000 --> 00:00:02,000", "Olá", ""};
        QStringList sub = {"{25}{50}Olá"};
        const QStringList srt_before = srt, sub_before = sub;
        // A rate of 0, and the 0 parsed from an empty text, convert nothing and leave both lists
        // as they were.
        QCOMPARE(ConvertToMicroDVD(srt, 0).converted, 0);
        QCOMPARE(ConvertToSRT(sub, frame_rate_from_text(QString())).converted, 0);
        QCOMPARE(srt, srt_before);
        QCOMPARE(sub, sub_before);
    }

    // SubRip to MicroDVD and back lands within one frame of every time.
    void round_trips_within_one_frame_data()
    {
        QTest::addColumn<QString>("rate");
        for (const QString &r : to_qstring_list(converter_texts::frame_rate_items))
            QTest::newRow(qPrintable(r)) << r;
    }
    void round_trips_within_one_frame()
    {
        QFETCH(QString, rate);
        const double r = frame_rate_from_text(rate);
        QStringList srt;
        QList<qint64> times;
        for (int i = 0; i < 60; ++i) {
            // Starts are spread unevenly so many rounding cases come up. For i = 1, start = 61237
            // + 7919 mod 1000 = 62156 ms, and end = 62156 + 1001 + 13 = 63170 ms.
            const qint64 start = qint64(i) * 61237 + (i * i * 7919) % 1000;
            const qint64 end = start + 1001 + i * 13;
            times << start << end;
            srt << QString::number(i + 1) << srt_time(start) + " --> " + srt_time(end)
                << QStringLiteral("Legenda %1").arg(i + 1) << QString();
        }
        // Past 24 hours too.
        times << 90000123 << 90002456;
        srt << "61" << srt_time(90000123) + " --> " + srt_time(90002456) << "Tarde" << "";
        QStringList lines = srt;
        QCOMPARE(ConvertToMicroDVD(lines, r).converted, 61);
        QCOMPARE(ConvertToSRT(lines, r).converted, 61);
        // After both conversions block i begins at index i·4: its number, time line, text and a
        // blank line.
        QCOMPARE(lines.size(), srt.size() - 1); // no blank line after the last block
        const double frame_ms = 1000.0 / r;
        for (int i = 0; i < 61; ++i) {
            QCOMPARE(lines[i * 4], srt[i * 4]);
            QCOMPARE(lines[i * 4 + 2], srt[i * 4 + 2]);
            const QStringList t = lines[i * 4 + 1].split(" --> ");
            QCOMPARE(t.size(), 2);
            for (int k = 0; k < 2; ++k) {
                const qint64 back = ms_of(t[k]);
                QVERIFY2(back >= 0, qPrintable(t[k]));
                // A time may come back up to one frame away, 1000 / r ms (40 ms at 25 fps),
                // because each trip rounds to a whole frame.
                QVERIFY2(std::abs(double(back - times[i * 2 + k])) <= frame_ms,
                         qPrintable(QStringLiteral("%1 came back as %2").arg(srt_time(times[i * 2 + k]), t[k])));
            }
        }
    }

    void converted_lines_prepared_for_saving_data()
    {
        QTest::addColumn<bool>("microdvd");
        QTest::addColumn<bool>("styles");
        QTest::addColumn<bool>("accents");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("saved");
        // The three flags choose MicroDVD input, style removal and accent removal. With styles
        // removed, MicroDVD keeps its two leading frame braces and a later "{1}" in the text, but
        // loses the {y:i} and {Y:b} codes and HTML tags. SubRip time lines pass through untouched.
        QTest::newRow("MicroDVD kept") << true << false << false << "{25}{50}{y:i}Olá" << "{25}{50}{y:i}Olá";
        QTest::newRow("MicroDVD styles") << true << true << false << "{25}{50}{y:i}Olá|{Y:b}<u>mundo</u> {1}"
                                         << "{25}{50}Olá|mundo {1}";
        QTest::newRow("SubRip styles") << false << true << false << "<i>Olá</i> <font color=\"red\">x</font>"
                                       << "Olá x";
        QTest::newRow("SubRip time line kept") << false << true << true << "00:00:01,000 --> 00:00:02,000"
                                               << "00:00:01,000 --> 00:00:02,000";
        // Accents are stripped from letters in both cases, while ª is kept as it is.
        QTest::newRow("accents") << false << false << true << "Ação à côté ÚNICO ª" << "Acao a cote UNICO ª";
        QTest::newRow("both") << true << true << true << "{1}{2}{y:i}<i>Está</i>" << "{1}{2}Esta";
    }
    void converted_lines_prepared_for_saving()
    {
        QFETCH(bool, microdvd);
        QFETCH(bool, styles);
        QFETCH(bool, accents);
        QFETCH(QString, line);
        QFETCH(QString, saved);
        QCOMPARE(prepare_converted_lines({line}, microdvd, styles, accents), QStringList{saved});
    }

    void milliseconds_to_time_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("time");
        QTest::newRow("zero") << qint64(0) << "00:00:00,000";
        QTest::newRow("every field") << qint64(3723004) << "01:02:03,004";
        // Hours are never wrapped and grow past two digits (100:00:00,001); a negative count gives
        // an empty text.
        QTest::newRow("61 hours kept") << qint64(61) * 3600000 << "61:00:00,000";
        QTest::newRow("100 hours") << qint64(100) * 3600000 + 1 << "100:00:00,001";
        QTest::newRow("negative") << qint64(-1) << "";
    }
    void milliseconds_to_time()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, time);
        QCOMPARE(MSecs2Time(ms), time);
    }

    void zero_padding()
    {
        QCOMPARE(zero_pad_number(7, 3), QStringLiteral("007"));
        QCOMPARE(zero_pad_number(59, 2), QStringLiteral("59"));
        // Shorter numbers are padded with zeros to the width; longer ones keep only their first
        // digits, so 123 at width 2 gives "12".
        QCOMPARE(zero_pad_number(123, 2), QStringLiteral("12"));
    }

    void sami_sync_start_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("time");
        // The tag and attribute are matched in either case, and the digits after "Start=" run to
        // the first non-digit or to the line's end. A quoted or empty value, a missing tag, or
        // more digits than fit all give an empty time.
        QTest::newRow("upper case") << "<SYNC Start=1500><P Class=PTPT>Olá" << "00:00:01,500";
        QTest::newRow("lower case") << "<sync start=61000>" << "00:01:01,000";
        QTest::newRow("digits to the line's end") << "<SYNC Start=1500" << "00:00:01,500";
        QTest::newRow("no digits") << "<SYNC Start=><P>Olá" << "";
        QTest::newRow("quoted") << "<SYNC Start=\"1500\"><P>Olá" << "";
        QTest::newRow("no sync tag") << "<P Class=PTPT>Olá" << "";
        QTest::newRow("too many digits") << "<SYNC Start=99999999999999999999>" << "";
    }
    void sami_sync_start()
    {
        QFETCH(QString, line);
        QFETCH(QString, time);
        QCOMPARE(GetSamiSyncStart(line), time);
    }

    void sami_line_to_subrip_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("block");
        const QString stop = QStringLiteral("<SYNC Start=2500><P Class=PTPT>&nbsp;");
        // The first argument becomes the block number, the start comes from the line and the end
        // from the stop line's sync. Every <br> form becomes CR LF, &nbsp; becomes a space and
        // other tags are removed. A blank text, or a missing start or stop time, gives an empty
        // block.
        QTest::newRow("two lines and a space entity")
            << "<SYNC Start=1000><P Class=PTPT>Olá<br>mundo&nbsp;cruel" << stop
            << "7\r\n00:00:01,000 --> 00:00:02,500\r\nOlá\r\nmundo cruel\r\n";
        QTest::newRow("every break tag")
            << "<SYNC Start=1000><P>a<BR>b<br/>c<br />d<font color=\"red\">e</font>" << stop
            << "7\r\n00:00:01,000 --> 00:00:02,500\r\na\r\nb\r\nc\r\nde\r\n";
        QTest::newRow("blank text") << "<SYNC Start=1000><P Class=PTPT>&nbsp;<br>" << stop << "";
        QTest::newRow("no start time") << "<P Class=PTPT>Olá" << stop << "";
        QTest::newRow("no stop time") << "<SYNC Start=1000><P>Olá" << "</BODY>" << "";
    }
    void sami_line_to_subrip()
    {
        QFETCH(QString, line);
        QFETCH(QString, stop);
        QFETCH(QString, block);
        QCOMPARE(SamiLine2Srt(7, line, stop), block);
    }
};

// No application object is created; these conversion functions are called without one.
QTEST_APPLESS_MAIN(TestTimingConverter)
#include "test_timing_converter.moc"
