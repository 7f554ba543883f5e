// The About box's tune and pictures: what the generators write is what is compiled in, the
// tune is a module libopenmpt reads and plays as sound, and it starts and stops once through
// SDL's audio (the dummy driver here).
#include "tools/about_music.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <vector>

namespace {

// Folder of the source tree, taken from a macro set by the build; the generator scripts are found
// under its devtools/generators folder.
const QString source_dir = QStringLiteral(CORVELO_SOURCE_DIR);

// Returns an empty array when the file cannot be opened, so a missing resource fails later as an
// empty or unequal value rather than stopping here.
QByteArray read_all(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lives at namespace scope because keep_log is passed to libopenmpt as a plain function pointer
// with a null user pointer, so it has nowhere else to write; the tune test clears it before each
// load.
QStringList logged;

void keep_log(const char *message, void *)
{
    logged << QString::fromUtf8(message);
}

} // namespace

class TestAboutResources : public QObject {
    Q_OBJECT

private slots:
    // Each row names a generator script and the files it must produce, all looked up under the
    // same names in the compiled-in resources.
    void generators_write_the_committed_files_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("outputs");
        QTest::newRow("tune") << "gen_about_tune.py" << QStringList{QStringLiteral("about_tune.xm")};
        QTest::newRow("pictures") << "gen_about_pictures.py"
                                  << QStringList{QStringLiteral("about_logo.png"), QStringLiteral("about_badge_beta.png"),
                                                 QStringLiteral("about_badge_alfa.png")};
    }
    void generators_write_the_committed_files()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, outputs);
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 not found: the generators cannot run");
        // The generator writes into this folder, given as its last argument; the folder and its
        // files go when the test function returns.
        QTemporaryDir out;
        QProcess p;
        // Merged channels let the failure message on a non-zero exit carry the script's error
        // output as well as its normal output.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(python, {source_dir + QStringLiteral("/devtools/generators/") + script, out.path()});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
        for (const QString &name : outputs) {
            const QByteArray made = read_all(out.filePath(name));
            QVERIFY2(!made.isEmpty(), qPrintable(name));
            // Byte-for-byte equality, so any change to a generator without regenerating its
            // committed output fails here with the file's name.
            QVERIFY2(made == read_all(QStringLiteral(":/tools/resources/") + name),
                     qPrintable(name + QStringLiteral(": run the generator again and commit its output")));
        }
    }

    void the_pictures_are_compiled_in()
    {
        const QImage logo(QStringLiteral(":/tools/resources/about_logo.png"));
        QCOMPARE(logo.size(), QSize(88, 88));
        for (const char *name : {"about_badge_beta.png", "about_badge_alfa.png"}) {
            const QImage badge(QStringLiteral(":/tools/resources/") + QLatin1String(name));
            QCOMPARE(badge.size(), QSize(104, 38));
            QVERIFY(badge.hasAlphaChannel());
            // Pixel (0, 0) is a corner, so an alpha of 0 there shows that the badge's background
            // was left transparent.
            QCOMPARE(qAlpha(badge.pixel(0, 0)), 0); // the corners are see-through
        }
    }

    void libopenmpt_reads_the_tune_and_it_sounds()
    {
        const QByteArray tune = read_all(QStringLiteral(":/tools/resources/about_tune.xm"));
        // The file must begin with the XM header text before libopenmpt is asked to read it.
        QVERIFY(tune.startsWith("Extended Module: "));
        logged.clear();
        int error = 0;
        // keep_log receives libopenmpt's log messages and the default error function handles
        // errors; error receives the error code if loading fails.
        openmpt_module *mod = openmpt_module_create_from_memory2(tune.constData(), size_t(tune.size()), keep_log,
                                                                 nullptr, openmpt_error_func_default, nullptr,
                                                                 &error, nullptr, nullptr);
        QVERIFY2(mod, "libopenmpt could not read the tune");
        // libopenmpt tells of anything in the file that it had to mend.
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(u'\n')));
        // The returned string belongs to libopenmpt and is released with openmpt_free_string once
        // compared.
        const char *type = openmpt_module_get_metadata(mod, "type");
        QCOMPARE(QByteArray(type), QByteArray("xm"));
        openmpt_free_string(type);
        QCOMPARE(openmpt_module_get_num_channels(mod), 6);
        QCOMPARE(openmpt_module_get_num_instruments(mod), 6);
        const double seconds = openmpt_module_get_duration_seconds(mod);
        // The duration is printed on failure, so a tune cut short or left looping shows its
        // length.
        QVERIFY2(seconds > 20 && seconds < 60, qPrintable(QString::number(seconds)));

        // Five seconds of sound: loud enough, never clipped, and the melody moves.
        std::vector<int16_t> buffer(2 * 44100 * 5);
        // Asks for 5 s at 44100 Hz: 220500 stereo frames, so buffer holds 2 × 220500 = 441000
        // interleaved samples.
        const size_t frames = openmpt_module_read_interleaved_stereo(mod, 44100, 44100 * 5, buffer.data());
        // Freed right after rendering, so the checks on the samples below can fail without leaving
        // the module alive.
        openmpt_module_destroy(mod);
        QCOMPARE(frames, size_t(44100 * 5));
        double sum = 0;
        int peak = 0;
        for (int16_t s : buffer) {
            sum += double(s) * s;
            peak = qMax(peak, qAbs(int(s)));
        }
        // RMS over all 441000 samples, left and right together.
        const double rms = std::sqrt(sum / double(buffer.size()));
        QVERIFY2(rms > 1000, qPrintable(QString::number(rms)));
        // Below 32000, a little under the 16-bit limit of 32767, so no sample reached full scale.
        QVERIFY2(peak < 32000, qPrintable(QString::number(peak)));
        // Each half second holds sound: no long silence inside the tune.
        for (size_t part = 0; part < 10; ++part) {
            // Each part covers 44100 interleaved samples, which is 22050 stereo frames, so the ten
            // parts together span the five seconds.
            double s2 = 0;
            for (size_t i = part * 44100; i < (part + 1) * 44100; ++i)
                s2 += double(buffer[i]) * buffer[i];
            QVERIFY2(std::sqrt(s2 / 44100) > 300, qPrintable(QString::number(part)));
        }
    }

    void the_tune_starts_and_stops_once()
    {
        // Needs the environment to select SDL's dummy driver before the test starts, so playback
        // works with no sound card.
        QCOMPARE(qgetenv("SDL_AUDIODRIVER"), QByteArray("dummy"));
        corvelo::AboutMusic music;
        // stop reports whether something was playing; on a new object it is false.
        QVERIFY(!music.stop()); // nothing to stop yet
        QVERIFY2(music.play(read_all(QStringLiteral(":/tools/resources/about_tune.xm"))), qPrintable(music.error()));
        QVERIFY(music.playing());
        // Lets the event loop and the audio device run for 150 ms before stopping.
        QTest::qWait(150);
        QVERIFY(music.stop());
        QVERIFY(!music.playing());
        // A second stop finds nothing playing and returns false.
        QVERIFY(!music.stop());
        // Again, as the next opening of the box does.
        QVERIFY(music.play(read_all(QStringLiteral(":/tools/resources/about_tune.xm"))));
        QVERIFY(music.stop());
    }

    void bytes_that_are_no_module_stay_silent()
    {
        corvelo::AboutMusic music;
        // A short text that is no module: play refuses it, stays silent and leaves an error
        // message.
        QVERIFY(!music.play(QByteArray("isto não é um módulo")));
        QVERIFY(!music.playing());
        QVERIFY(!music.error().isEmpty());
        QVERIFY(!music.stop());
    }
};

QTEST_MAIN(TestAboutResources)
#include "test_about_resources.moc"
