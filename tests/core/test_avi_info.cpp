// The AVI header reader on files the test writes: one video stream, video and audio, cut
// files, files that are not AVI, and length fields that lie.
#include "foundation/avi_info.h"
#include "tests/core/avi_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace corvelo;
using avi_fixture::Spec;
using avi_fixture::make_avi;

class TestAviInfo : public QObject {
    Q_OBJECT

private slots:
    // The default Spec is one XVID stream of 50 frames at 25 fps, 320 x 240, 1000 bytes a frame,
    // with an index and no audio.
    void one_video_stream()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("video.avi"));
        QVERIFY(avi_fixture::write_file(path, make_avi(Spec{})));
        const AviInfo info = read_avi_info_file(path);
        QVERIFY2(info.ok(), qPrintable(info.reason));
        QVERIFY(info.has_video);
        QVERIFY(!info.has_audio);
        // 50 frames at 25 fps give 2.0 s.
        QCOMPARE(info.frames(), quint64(50));
        QCOMPARE(info.duration_seconds(), 2.0);
        QVERIFY(info.video_bytes_known);
        // The 50 index entries of 1000 bytes each add up to 50000 bytes.
        QCOMPARE(info.video_bytes, quint64(50 * 1000));
        const AviLabels l = describe_avi(info);
        QCOMPARE(l.video_codec, QStringLiteral("XVID"));
        // 50000 bytes times 8, over 2 s, gives 200000 bits per second, shown as "200 kbps".
        QCOMPARE(l.video_bitrate, QStringLiteral("200 kbps"));
        QCOMPARE(l.audio_codec, QStringLiteral("Sem áudio"));
        QCOMPARE(l.audio_bitrate, QString());
        QCOMPARE(l.resolution, QStringLiteral("320 x 240"));
        QCOMPARE(l.duration, QStringLiteral("00:00:02"));
        QCOMPARE(l.frames, QStringLiteral("50 (25 fps)"));
    }

    void video_and_audio_streams()
    {
        // A rate of 24000 over a scale of 1001 gives 23.976 fps. At that rate, 240 frames last
        // about 10.01 s.
        Spec s;
        s.audio = true;
        s.width = 720;
        s.height = -576; // a top-down frame
        s.rate = 24000;
        s.scale = 1001;
        s.frames = 240;
        s.fourcc = "DX50";
        // read_avi_info reads the bytes held in memory, while read_avi_info_file reads from a
        // path.
        const AviInfo info = read_avi_info(make_avi(s));
        QVERIFY2(info.ok(), qPrintable(info.reason));
        QCOMPARE(info.audio_streams, 1);
        QCOMPARE(info.video_streams, 1);
        const AviLabels l = describe_avi(info);
        QCOMPARE(l.video_codec, QStringLiteral("DX50"));
        // The audio label joins the format name, its tag in hex, the sample rate and the channel
        // count.
        QCOMPARE(l.audio_codec, QStringLiteral("MP3 (0x0055), 48000 Hz, 2 canais"));
        QCOMPARE(l.audio_bitrate, QStringLiteral("128 kbps"));
        QCOMPARE(l.resolution, QStringLiteral("720 x 576"));
        // 10.01 s is shown as whole seconds, 00:00:10.
        QCOMPARE(l.duration, QStringLiteral("00:00:10")); // 240 frames at 23.976 a second
        // The frame rate is written with a decimal comma.
        QCOMPARE(l.frames, QStringLiteral("240 (23,976 fps)"));
        // 240 000 bytes of video over 10.01 s: the audio chunks are not counted.
        QCOMPARE(l.video_bitrate, QStringLiteral("192 kbps"));
    }

    void formats_told_by_their_tags_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<quint16>("channels");
        QTest::addColumn<QString>("label");
        // One channel takes the singular "canal".
        QTest::newRow("pcm mono") << 0x0001 << quint16(1) << QStringLiteral("PCM (0x0001), 48000 Hz, 1 canal");
        QTest::newRow("ac3 5.1") << 0x2000 << quint16(6) << QStringLiteral("AC-3 (0x2000), 48000 Hz, 6 canais");
        // A tag with no known name is labelled "desconhecido" but keeps its hex value.
        QTest::newRow("unknown") << 0x1234 << quint16(2)
                                 << QStringLiteral("desconhecido (0x1234), 48000 Hz, 2 canais");
    }
    void formats_told_by_their_tags()
    {
        QFETCH(int, tag);
        QFETCH(quint16, channels);
        QFETCH(QString, label);
        Spec s;
        s.audio = true;
        s.audio_tag = quint16(tag);
        s.channels = channels;
        QCOMPARE(describe_avi(read_avi_info(make_avi(s))).audio_codec, label);
    }

    void uncompressed_video_and_no_index()
    {
        Spec s;
        // A fourcc of four zero bytes stands for uncompressed video, and is labelled RGB.
        s.fourcc = QByteArray(4, '\0');
        s.index = false;
        const AviInfo info = read_avi_info(make_avi(s));
        QVERIFY(info.ok());
        // With no index, the bytes of video are not known.
        QVERIFY(!info.video_bytes_known);
        const AviLabels l = describe_avi(info);
        QCOMPARE(l.video_codec, QStringLiteral("RGB (sem compressão)"));
        // Without an index the rate is told as an estimate from the file's size.
        QVERIFY2(l.video_bitrate.startsWith(QStringLiteral("cerca de ")), qPrintable(l.video_bitrate));
    }

    void opendml_frame_count_wins()
    {
        Spec s;
        s.odml_frames = 90000; // more frames than the first form's index holds
        const AviInfo info = read_avi_info(make_avi(s));
        QVERIFY(info.ok());
        QCOMPARE(info.frames(), quint64(90000));
        // 90000 frames at 25 fps give 3600 s, which is one hour.
        QCOMPARE(describe_avi(info).duration, QStringLiteral("01:00:00"));
        // When the OpenDML count is used, the video bytes are reported as not known.
        QVERIFY(!info.video_bytes_known);
    }

    void cut_inside_the_headers_is_damaged()
    {
        const QByteArray whole = make_avi(Spec{});
        // Each of these sizes stops inside the headers, from just past the RIFF header up to 180
        // bytes.
        for (int size : {12, 20, 30, 100, 180}) {
            const AviInfo info = read_avi_info(whole.left(size));
            // Each cut must be Damaged, not NotAvi, and its reason must say both that the file is
            // damaged and that it ends midway.
            QCOMPARE(info.status, AviInfo::Status::Damaged);
            QVERIFY2(info.reason.contains(QStringLiteral("danificado")), qPrintable(info.reason));
            QVERIFY2(info.reason.contains(QStringLiteral("termina a meio")), qPrintable(info.reason));
        }
    }

    void cut_inside_the_frames_still_reads_the_headers()
    {
        const QByteArray whole = make_avi(Spec{});
        // Half the file keeps the headers, so the file still reads as ok, with 50 frames taken
        // from the header.
        const AviInfo info = read_avi_info(whole.left(whole.size() / 2));
        QVERIFY2(info.ok(), qPrintable(info.reason));
        QCOMPARE(info.frames(), quint64(50));
        QVERIFY(!info.video_bytes_known); // the index went with the cut
        QCOMPARE(describe_avi(info).resolution, QStringLiteral("320 x 240"));
    }

    void not_avi_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nOlá\r\n");
        // The length is given because the bytes hold NULs, which would otherwise end the string
        // early.
        QTest::newRow("wave") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16);
        QTest::newRow("matroska") << QByteArray("\x1a\x45\xdf\xa3\x93\x42\x82\x88matroska", 16);
    }
    void not_avi()
    {
        QFETCH(QByteArray, bytes);
        const AviInfo info = read_avi_info(bytes);
        // Each input gets the same NotAvi status and the exact same reason, whatever kind of
        // non-AVI bytes it holds.
        QCOMPARE(info.status, AviInfo::Status::NotAvi);
        QCOMPARE(info.reason, QStringLiteral("não é um vídeo AVI"));
        QCOMPARE(describe_avi(info).video_codec, QString());
    }

    // Whatever stands at the name, the reader says in Portuguese why it shows nothing, and
    // never waits on a FIFO.
    void names_that_are_no_video_file_data()
    {
        // reason is the start of the expected text, so the reader may add more after it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "o ficheiro não existe";
        QTest::newRow("folder named x.avi") << "folder" << "é uma pasta, não um ficheiro";
        QTest::newRow("fifo") << "fifo" << "não é um ficheiro comum";
        QTest::newRow("link to /dev/zero") << "device" << "não é um ficheiro comum";
    }
    void names_that_are_no_video_file()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.avi"));
        // Each row builds its kind at x.avi, and "missing" builds nothing. mkfifo returns 0 on
        // success. QFile::link makes a symbolic link to the device.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        const AviInfo info = read_avi_info_file(path);
        // Every row must fail at open, with the status CannotOpen.
        QCOMPARE(info.status, AviInfo::Status::CannotOpen);
        QVERIFY2(info.reason.startsWith(reason), qPrintable(info.reason));
    }

    // An index whose chunks add up to more than the whole file is no measure of the video:
    // the rate is estimated from the file's size instead.
    void an_index_counting_more_than_the_file_is_not_believed()
    {
        QByteArray avi = make_avi(Spec{});
        const qsizetype idx = avi.lastIndexOf("idx1");
        // Entries of idx1 start 8 bytes after the tag and are 16 bytes each. Offset 12 of an entry
        // is its chunk size, which is set near 4 GiB here.
        for (qsizetype e = idx + 8; e + 16 <= avi.size(); e += 16)
            avi.replace(e + 12, 4, avi_fixture::le32(0xFFFFFFF0));
        const AviInfo info = read_avi_info(avi);
        QVERIFY(info.ok());
        QVERIFY(!info.video_bytes_known);
        bool estimated = false;
        // The pointer receives whether the rate was estimated rather than measured.
        const qint64 bits = info.video_bitrate(&estimated);
        QVERIFY(estimated);
        // The estimate must be positive and no more than the whole file spread over its 2 s
        // length.
        QVERIFY(bits > 0 && bits <= qint64(avi.size()) * 8 / 2);
        QVERIFY(describe_avi(info).video_bitrate.startsWith(QStringLiteral("cerca de ")));
    }

    void lying_lengths_allocate_nothing()
    {
        QByteArray avi = make_avi(Spec{});
        // The header list claims almost 4 GiB: refused before anything is read into memory.
        QByteArray huge = avi;
        // Offset 16 is the size field of the first LIST chunk, just after the 12-byte RIFF header
        // and the "LIST" tag.
        huge.replace(16, 4, avi_fixture::le32(0xFFFFFFF0));
        AviInfo info = read_avi_info(huge);
        QCOMPARE(info.status, AviInfo::Status::Damaged);
        // The reason names the 1 MiB bound that the claimed size goes past.
        QVERIFY(info.reason.contains(QStringLiteral("1 MiB")));
        // The main header claims more than its list holds: the walk stops, no main header.
        QByteArray inner = avi;
        // Offset 28 is the size field of the main header, after the LIST size, "hdrl" and "avih".
        inner.replace(28, 4, avi_fixture::le32(0x7FFFFFFF));
        info = read_avi_info(inner);
        QCOMPARE(info.status, AviInfo::Status::Damaged);
        QVERIFY(info.reason.contains(QStringLiteral("cabeçalho principal")));
        // The index claims more entries than the file holds: only those there are counted.
        const qsizetype idx = avi.lastIndexOf("idx1");
        QByteArray index = avi;
        // idx + 4 is the size field of the idx1 chunk itself.
        index.replace(idx + 4, 4, avi_fixture::le32(0xFFFFFFF0));
        info = read_avi_info(index);
        QVERIFY(info.ok());
        QVERIFY(!info.video_bytes_known);
    }

    void a_form_without_header_list()
    {
        // The form is a valid RIFF AVI whose only chunk is JUNK, so it has no header list at all.
        const QByteArray body = QByteArray("AVI ") + avi_fixture::chunk("JUNK", QByteArray(32, '\0'));
        // The RIFF size counts the body, including "AVI ".
        const AviInfo info = read_avi_info(QByteArray("RIFF") + avi_fixture::le32(quint32(body.size())) + body);
        QCOMPARE(info.status, AviInfo::Status::Damaged);
        QVERIFY(info.reason.contains(QStringLiteral("lista de cabeçalhos")));
    }

    void fourcc_text_of_odd_values()
    {
        // The bytes are read low byte first, and the trailing blank is trimmed.
        QCOMPARE(fourcc_text(0x20564944), QStringLiteral("DIV")); // "DIV " without its blank
        QCOMPARE(fourcc_text(1), QStringLiteral("0x00000001"));
        // A value that reads as nothing but blanks, or as unprintable bytes, is shown as eight hex
        // digits.
        QCOMPARE(fourcc_text(0x20202020), QStringLiteral("0x20202020")); // four blanks
    }

    void streams_without_format_still_say_something()
    {
        // Found by fuzzing: an audio stream whose format chunk is missing left its label empty.
        avi_fixture::Spec spec;
        spec.audio = true;
        QByteArray bytes = avi_fixture::make_avi(spec);
        // The search for "strf" starts at "auds", so it finds the audio stream's format chunk and
        // not the video's.
        const qsizetype audio_format = bytes.indexOf("strf", bytes.indexOf("auds"));
        QVERIFY(audio_format > 0);
        // Renaming the chunk to "junk" leaves the stream without a format chunk, while keeping
        // every length in the file unchanged.
        bytes.replace(audio_format, 4, "junk");
        const AviInfo info = read_avi_info(bytes);
        QVERIFY(info.ok());
        // The stream is still counted as audio, but flagged as having no format.
        QVERIFY(info.has_audio && !info.has_audio_format);
        const AviLabels labels = describe_avi(info);
        // The label falls back to a fixed text instead of being left empty, and the video label is
        // unaffected.
        QCOMPARE(labels.audio_codec, QStringLiteral("desconhecido (sem formato)"));
        QCOMPARE(labels.video_codec, QStringLiteral("XVID"));
    }
};

// This builds a main that runs every private slot of the class without a GUI application object.
QTEST_GUILESS_MAIN(TestAviInfo)
#include "test_avi_info.moc"
