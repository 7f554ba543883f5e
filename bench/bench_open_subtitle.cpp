// The first open of a SubRip file in a fresh process, word index included (the whole open path
// from the file on disk to the filled lists, as a user meets it when the program has just
// started), on real text of 250 KB, 500 KB, 1, 2 and 4 MB (bench/run.sh makes it; advanced
// mode lifts the size cap). Each size is paired with twice its size (A B A B, the ratio pair by
// pair). Goal: at most 30 ms per MB at every size; the memory the open adds (peak against a
// process that starts alike and opens nothing) is shown beside the file's size. Then shapes
// that a careless reader would handle in quadratic time, each also a first open.
#include "bench_common.h"

#include "foundation/ui_services.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelo;

namespace {

constexpr const char *name = "open";
constexpr double goal_ms_per_mb = 30;

// Shapes that a careless reader would handle in quadratic time, each about 250 KB.
QByteArray one_long_cue(qsizetype target_bytes)
{
    QByteArray out;
    for (int i = 1; i <= 5; ++i)
        out += QByteArray::number(i) + "\r\n00:00:01,000 --> 00:00:02,000\r\nTexto\r\n\r\n";
    out += "6\r\n00:00:03,000 --> 00:00:04,000\r\n";
    while (out.size() < target_bytes)
        out += "uma linha de texto sem fim\r\n";
    return out;
}

QByteArray time_lines_only(qsizetype target_bytes)
{
    QByteArray out = "1\r\n";
    while (out.size() < target_bytes)
        out += "00:00:01,000 --> 00:00:02,000\r\n";
    return out;
}

QByteArray microdvd(qsizetype target_bytes)
{
    QByteArray out;
    for (int n = 0; out.size() < target_bytes; ++n)
        out += "{" + QByteArray::number(n * 50) + "}{" + QByteArray::number(n * 50 + 40) +
               "}Bom dia.|Já chegaste à estação?\r\n";
    return out;
}

// The child: starts as the program does, then opens the file once ("-" opens nothing).
int child(const QStringList &args, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);
    if (args.value(1) == QStringLiteral("-"))
        return 0;
    LoadedSubtitle sub;
    OpenContext ctx;
    ctx.advanced_mode = true;
    QElapsedTimer t;
    t.start();
    const OpenOutcome out = open_file_by_extension(args.value(1), true, sub, ctx);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    bench::figure("open_ms", ms);
    bench::figure("opened", out.opened() ? 1 : 0);
    bench::figure("cues", sub.count());
    return 0;
}

bench::Command open_command(const QString &path)
{
    return bench::self_command({QStringLiteral("open"), path});
}

} // namespace

int main(int argc, char **argv)
{
    if (const QStringList args = bench::child_args(argc, argv); !args.isEmpty())
        return child(args, argc, argv);

    std::printf("machine load at the start: %s\n", qPrintable(bench::machine_load()));
    QStringList paths;
    std::vector<int> sizes;
    for (int kb : bench::real_text_sizes())
        if (const QString p = bench::real_text_subtitle(kb); !p.isEmpty()) {
            paths << p;
            sizes.push_back(kb);
        }
    if (paths.isEmpty())
        std::printf("no real-text subtitles (bench/run.sh makes them): the shapes only\n");

    // Each size against twice its size; the figure of a size is its first pairing's.
    std::vector<bench::Stats> first_open(paths.size());
    for (int i = 0; i + 1 < int(paths.size()); ++i) {
        const bench::PairedStats p =
            bench::paired_processes(open_command(paths[i + 1]), open_command(paths[i]), bench::reported("open_ms"));
        if (i == 0)
            first_open[i] = p.b;
        first_open[i + 1] = p.a;
        bench::paired_rows(name, {}, {},
                           QStringLiteral("growth %1 -> %2, first open, real text, paired")
                               .arg(bench::size_label(sizes[i]), bench::size_label(sizes[i + 1])),
                           p, 0);
    }
    if (paths.size() == 1)
        first_open[0] = bench::stats_of(bench::repeat([&] {
            return bench::run_process(open_command(paths[0])).figure("open_ms");
        }));
    for (int i = 0; i < int(paths.size()); ++i) {
        const bench::ProcessRun one = bench::run_process(open_command(paths[i]));
        const double mb = double(QFileInfo(paths[i]).size()) / (1024.0 * 1024.0);
        const double limit = goal_ms_per_mb * mb;
        std::printf("first open, real text %s: %lld bytes, %d cues: median %.2f ms, %.1f ms per MB\n",
                    qPrintable(bench::size_label(sizes[i])), qlonglong(QFileInfo(paths[i]).size()),
                    int(one.figure("cues")), first_open[i].median, first_open[i].median / mb);
        bench::timing(name,
                      QStringLiteral("first open in a fresh process, real text %1 (%2 cues)")
                          .arg(bench::size_label(sizes[i]))
                          .arg(int(one.figure("cues"))),
                      first_open[i], QStringLiteral("<= %1 ms (30 ms per MB)").arg(limit, 0, 'f', 1),
                      bench::goal_if(first_open[i].median <= limit));
    }

    // Memory: the largest file's open against a process that opens nothing.
    if (!paths.isEmpty()) {
        const QString largest = paths.last();
        const bench::PairedStats p = bench::paired_processes(
            open_command(largest), bench::self_command({QStringLiteral("open"), QStringLiteral("-")}), bench::peak, 5, 11);
        std::vector<double> added;
        for (std::size_t k = 0; k < p.a_values.size(); ++k)
            added.push_back(p.a_values[k] - p.b_values[k]);
        const bench::Stats s = bench::stats_of(added);
        const double file_mib = double(QFileInfo(largest).size()) / (1024.0 * 1024.0);
        std::printf("peak memory added by the open of %s: %.1f MiB (file %.1f MiB)\n",
                    qPrintable(bench::size_label(sizes.back())), s.median, file_mib);
        bench::result(name, QStringLiteral("peak memory added by the first open, real text %1, paired")
                                .arg(bench::size_label(sizes.back())),
                      QStringLiteral("%1 MiB").arg(s.median, 0, 'f', 1), bench::spread_text(s, QStringLiteral("MiB")),
                      QStringLiteral("<= 6 x the file (%1 MiB)").arg(6 * file_mib, 0, 'f', 1),
                      bench::goal_if(s.median <= 6 * file_mib));
    }

    QTemporaryDir dir;
    const struct {
        const char *name;
        const char *file;
        QByteArray bytes;
    } shapes[] = {
        {"one cue of many lines", "long.srt", one_long_cue(250 * 1024)},
        {"time lines only", "times.srt", time_lines_only(250 * 1024)},
        {"MicroDVD", "dvd.sub", microdvd(250 * 1024)},
    };
    for (const auto &shape : shapes) {
        const QString p = dir.filePath(QString::fromLatin1(shape.file));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(shape.bytes) != shape.bytes.size())
            return 1;
        f.close();
        bool opened = false;
        const bench::Stats s = bench::stats_of(bench::repeat([&] {
            const bench::ProcessRun r = bench::run_process(open_command(p));
            opened = r.figure("opened") > 0;
            return r.figure("open_ms");
        }, 5, 11));
        std::printf("first open: %s (%lld bytes, %s): median %.2f ms\n", shape.name,
                    static_cast<long long>(shape.bytes.size()), opened ? "opened" : "refused", s.median);
        bench::timing(name, QStringLiteral("first open, %1 250 KB (%2)").arg(QLatin1String(shape.name),
                                                                             QLatin1String(opened ? "opened" : "refused")),
                      s);
    }
    return 0;
}
