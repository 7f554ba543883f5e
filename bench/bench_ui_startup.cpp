// The main window as a user meets it, each run a process of its own (offscreen, or under the
// X server of DISPLAY when QT_QPA_PLATFORM says so): the program started with a subtitle of
// 20,000 cues of real text on its command line (bench/run.sh makes the text; advanced mode on,
// as it must be for a file of that size), until the window is shown and responsive (a zero
// timer fires once every pending event was handled), then "Examinar" with every box ticked
// until its rows are shown; and, paired with it, the window started with no subtitle. Goals:
// usable within 1 s, "Examinar" done within 2 s. Beside them the longest gap between two ticks
// of a 1 ms timer during the analysis (how responsive the window stays).
#include "bench_common.h"
#include "foundation/fixed_text.h"

#include "analysis/profiles.h"
#include "foundation/file_routines.h"
#include "ui/principal.h"
#include "foundation/ini_file.h"
#include "ui/settings_file.h"
#include "ui/ui_settings_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvelo;

namespace {

constexpr const char *name = "window";
constexpr int cue_count = 20000;
constexpr double usable_goal_ms = 1000, examine_goal_ms = 2000;

// Runs the event loop until every pending event was handled.
void wait_idle()
{
    bool idle = false;
    QTimer::singleShot(0, [&] { idle = true; });
    while (!idle)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The child: started at CORVELO_BENCH_T0 (the clock of bench::monotonic_ms) by its parent;
// SUBTITLE "-" starts the window with no subtitle.
int child(const QString &subtitle, char *program)
{
    const double t0 = qEnvironmentVariable("CORVELO_BENCH_T0").toDouble();
    QByteArray file = subtitle.toLocal8Bit();
    std::vector<char *> args{program};
    if (subtitle != QLatin1String("-"))
        args.push_back(file.data());
    int count = int(args.size());
    QApplication app(count, args.data());
    // A message box waiting for a click would hold the run for ever.
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "the window run did not end within 2 minutes\n");
        std::_Exit(3);
    });
    QTemporaryDir folder;
    set_program_folder_override(folder.path());
    // Advanced mode is a key the program reads and never writes: set in the file by hand.
    IniFile ini(settings_file_path());
    ini.write_string(to_qstring(texts::settings_section), QStringLiteral("Avancado"), QStringLiteral("sim"));
    if (!ini.save() || !guardar_ini(settings_file_path(), ler_ini(settings_file_path())))
        return 1;

    TfrmPrincipal w;
    w.FormCreate();
    w.show();
    wait_idle();
    bench::figure("usable_ms", bench::monotonic_ms() - t0);
    if (args.size() == 1)
        return 0;

    // Every box ticked as a user ticks them (dictionary mode is a mode of its own).
    for (int b = 0; b < option_box_count; ++b) {
        QCheckBox *box = w.option_box(OptionBox(b));
        if (box && OptionBox(b) != OptionBox::chkDicionario && !box->isChecked())
            box->click();
    }
    wait_idle();
    double longest_gap = 0, last_tick = bench::monotonic_ms();
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = bench::monotonic_ms();
        longest_gap = std::max(longest_gap, now - last_tick);
        last_tick = now;
    });
    const double c0 = bench::monotonic_ms();
    ticks.start(1);
    w.findChild<QPushButton *>(QStringLiteral("cmdExaminar"))->click();
    while (w.analysis_running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    wait_idle();
    bench::figure("examine_ms", bench::monotonic_ms() - c0);
    bench::figure("longest_gap_ms", longest_gap);
    bench::figure("cues", w.workflow().subtitle().count());
    return 0;
}

// The first `cues` cues of a SubRip file.
bool write_first_cues(const QString &from, const QString &to, int cues)
{
    const QByteArray all = bench::read_file(from);
    qsizetype at = 0;
    for (int n = 0; n < cues && at >= 0; ++n) {
        at = all.indexOf("\r\n\r\n", at);
        if (at >= 0)
            at += 4;
    }
    if (at < 0)
        return false;
    QFile f(to);
    return f.open(QIODevice::WriteOnly) && f.write(all.left(at)) == at;
}

bench::ProcessRun run_window(const QString &subtitle)
{
    bench::Command c = bench::self_command({QStringLiteral("window"), subtitle});
    c.env << QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"))
          << QStringLiteral("CORVELO_BENCH_T0=%1").arg(bench::monotonic_ms(), 0, 'f', 3);
    return bench::run_process(c);
}

} // namespace

int main(int argc, char **argv)
{
    if (const QStringList args = bench::child_args(argc, argv); args.size() == 2)
        return child(args[1], argv[0]);

    std::printf("machine load at the start: %s\n", qPrintable(bench::machine_load()));
    const QString source = bench::real_text_subtitle(4096);
    if (source.isEmpty()) {
        std::printf("no real-text subtitle of 4 MB (bench/run.sh makes it): nothing to measure\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString subtitle = dir.filePath(QStringLiteral("cues_20000.srt"));
    if (!write_first_cues(source, subtitle, cue_count)) {
        std::printf("the real text holds fewer than %d cues\n", cue_count);
        return 1;
    }

    std::vector<double> examine, gaps;
    int cues = 0;
    const bench::PairedStats p = bench::paired(
        [&] {
            const bench::ProcessRun r = run_window(subtitle);
            examine.push_back(r.figure("examine_ms"));
            gaps.push_back(r.figure("longest_gap_ms"));
            cues = int(r.figure("cues"));
            return r.figure("usable_ms");
        },
        [&] { return run_window(QStringLiteral("-")).figure("usable_ms"); }, 5, 11);
    // The warm-up pair's figures are not counted.
    examine.erase(examine.begin());
    gaps.erase(gaps.begin());
    const bench::Stats e = bench::stats_of(examine), g = bench::stats_of(gaps);
    std::printf("subtitle of %d cues (%lld bytes): usable %.0f ms, \"Examinar\" %.0f ms, longest gap %.0f ms; "
                "no subtitle: usable %.0f ms\n",
                cues, qlonglong(QFileInfo(subtitle).size()), p.a.median, e.median, g.median, p.b.median);
    bench::timing(name, QStringLiteral("main window usable, fresh process, %1-cue subtitle on the command line").arg(cues),
                  p.a, QStringLiteral("<= 1000 ms"), bench::goal_if(p.a.median <= usable_goal_ms));
    bench::timing(name, QStringLiteral("main window usable, fresh process, no subtitle"), p.b);
    bench::timing(name, QStringLiteral("\"Examinar\", every box, %1 cues, click to rows shown").arg(cues), e,
                  QStringLiteral("<= 2000 ms"), bench::goal_if(e.median <= examine_goal_ms));
    bench::timing(name, QStringLiteral("longest gap between 1 ms timer ticks during \"Examinar\", %1 cues").arg(cues), g);
    return 0;
}
