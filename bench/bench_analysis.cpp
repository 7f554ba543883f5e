// The analysis run with every box ticked, as a user meets it: the first run in a fresh process
// (the subtitle opened and the error database rebuilt first, not timed), on real text of 250
// KB, 500 KB, 1, 2 and 4 MB (bench/run.sh makes it). Each size is paired with twice its size
// (A B A B, the ratio pair by pair). Goals: each doubling at most 2.1x the time; at 4 MB at most
// 1.5x the one-pass floor of grep: `grep -F -c -f` given every error text of the built-in lists
// as a pattern, its time on the text less its time on an empty file with the same patterns
// (what compiling the patterns costs), the greps and the analysis taken in turn.
//
// How the floor is measured: compiling the patterns takes about 0.8 s and varies by as much as
// a pass over 4 MB costs, so one difference of two runs is mostly noise. Each grep is given
// its file `floor_passes` times as arguments (the text, or the empty file), and the difference
// is divided by that number: the same cost of one pass, with the noise of one compile divided
// among the passes. The time taken is grep's processor time (user and system): grep works on
// one thread, so it is the time a pass takes on a processor of its own, never more than its
// time on the clock, without the waits for a processor that a busy machine adds (its time on
// the clock is shown beside it). The analysis side is the time on the clock of its first run,
// what a user waits for. grep's output goes to a file: with its output on /dev/null grep stops
// at the first match.
#include "bench_common.h"

#include "analysis/analysis_run.h"
#include "database/builtin_lists.h"
#include "database/rebuild.h"
#include "foundation/ui_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelo;

namespace {

constexpr const char *name = "analysis";
constexpr double growth_goal = 2.1, floor_goal = 1.5;
// How many times each grep of the floor is given its file.
constexpr int floor_passes = 16;

// The child: opens the subtitle, rebuilds the database with every box, then times the first
// analysis run.
int child(const QString &path, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(path), true);
    QTemporaryDir dir;
    ErrorDatabase db;
    db.mode.advanced = true;
    db.set_program_folder(dir.path());
    QStringList log;
    rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);

    const AnalysisOptions o = AnalysisOptions::every_box();
    ErrorRows rows;
    rows.subtitle_texts = &sub.subtitle_texts;
    AnalysisJob job;
    job.subtitle = &sub;
    job.database = &db;
    job.rows = &rows;
    job.options = o;
    job.post_pass_options = {true, false, true};
    QElapsedTimer t;
    t.start();
    const AnalysisResult r = run_analysis(job);
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.end != RunEnd::Finished) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(r.failure));
        return 1;
    }
    bench::figure("analysis_ms", ms);
    bench::figure("rows", r.row_count);
    bench::figure("cues", sub.count());
    bench::figure("entries", double(db.error_database.size()));
    return 0;
}

bench::Command analysis_command(const QString &path)
{
    return bench::self_command({QStringLiteral("analysis"), path});
}

// grep over `file` given `floor_passes` times.
bench::Command grep_command(const QString &patterns, const QString &file)
{
    bench::Command c;
    c.argv << QStringLiteral("grep") << QStringLiteral("-F") << QStringLiteral("-c") << QStringLiteral("-f") << patterns;
    for (int i = 0; i < floor_passes; ++i)
        c.argv << file;
    c.env << QStringLiteral("LC_ALL=C");
    c.highest_success = 1;
    return c;
}

// Every error text of the built-in lists, once, a line each.
QString write_patterns(const QTemporaryDir &dir)
{
    QStringList errors;
    QSet<QString> seen;
    const BuiltinLists &lists = BuiltinLists::instance();
    for (int id = 0; id < list_count; ++id) {
        if (ListId(id) == ListId::seed_ocr_pairs)
            continue;
        for (const ListOffer &o : lists.list(ListId(id)).offers)
            if (!o.erro.isEmpty() && !seen.contains(o.erro)) {
                seen.insert(o.erro);
                errors << o.erro;
            }
    }
    const QString path = dir.filePath(QStringLiteral("patterns.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write((errors.join(u'\n') + u'\n').toUtf8()) < 0)
        qFatal("cannot write the patterns");
    std::printf("error texts as grep patterns: %lld\n", qlonglong(errors.size()));
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    if (const QStringList args = bench::child_args(argc, argv); args.size() == 2)
        return child(args[1], argc, argv);

    QCoreApplication app(argc, argv);
    std::printf("machine load at the start: %s\n", qPrintable(bench::machine_load()));
    QStringList paths;
    std::vector<int> sizes;
    for (int kb : bench::real_text_sizes())
        if (const QString p = bench::real_text_subtitle(kb); !p.isEmpty()) {
            paths << p;
            sizes.push_back(kb);
        }
    if (paths.size() < 2) {
        std::printf("no real-text subtitles (bench/run.sh makes them): nothing to measure\n");
        return 0;
    }

    // Each size against twice its size; the figure of a size is its first pairing's.
    std::vector<bench::Stats> first_run(paths.size());
    for (int i = 0; i + 1 < int(paths.size()); ++i) {
        const bench::PairedStats p = bench::paired_processes(analysis_command(paths[i + 1]), analysis_command(paths[i]),
                                                             bench::reported("analysis_ms"));
        if (i == 0)
            first_run[i] = p.b;
        first_run[i + 1] = p.a;
        bench::paired_rows(name, {}, {},
                           QStringLiteral("growth %1 -> %2, analysis, every box, real text, paired")
                               .arg(bench::size_label(sizes[i]), bench::size_label(sizes[i + 1])),
                           p, growth_goal);
    }
    for (int i = 0; i < int(paths.size()); ++i) {
        const bench::ProcessRun one = bench::run_process(analysis_command(paths[i]));
        std::printf("analysis, real text %s: %lld bytes, %d cues, %d entries kept, %d rows: first run %.1f ms\n",
                    qPrintable(bench::size_label(sizes[i])), qlonglong(QFileInfo(paths[i]).size()),
                    int(one.figure("cues")), int(one.figure("entries")), int(one.figure("rows")), first_run[i].median);
        bench::timing(name,
                      QStringLiteral("first analysis run in a fresh process, every box, real text %1 (%2 cues)")
                          .arg(bench::size_label(sizes[i]))
                          .arg(int(one.figure("cues"))),
                      first_run[i]);
    }

    // The grep floor at the largest size.
    QTemporaryDir dir;
    const QString patterns = write_patterns(dir);
    const QString empty = dir.filePath(QStringLiteral("empty.srt"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString largest = paths.last();
    const bench::Command on_text = grep_command(patterns, largest), on_empty = grep_command(patterns, empty);
    std::vector<double> compile, clock_pass;
    const bench::PairedStats p = bench::paired(
        [&] { return bench::run_process(analysis_command(largest)).figure("analysis_ms"); },
        [&] {
            const bench::ProcessRun e = bench::run_process(on_empty), t = bench::run_process(on_text);
            compile.push_back(e.cpu_ms);
            clock_pass.push_back((t.wall_ms - e.wall_ms) / floor_passes);
            return std::max(0.01, (t.cpu_ms - e.cpu_ms) / floor_passes);
        },
        11, 21);
    const QString size = bench::size_label(sizes.back());
    bench::timing(name, QStringLiteral("grep -F -f on an empty file (compiling the patterns), processor time"),
                  bench::stats_of(compile));
    bench::timing(name,
                  QStringLiteral("grep -F -f one pass on the clock (text less empty file, %1 passes a run), real text %2")
                      .arg(floor_passes)
                      .arg(size),
                  bench::stats_of(clock_pass));
    bench::paired_rows(name, {},
                       QStringLiteral("grep -F -f one pass, processor time (text less empty file, %1 passes a run), "
                                      "real text %2")
                           .arg(floor_passes)
                           .arg(size),
                       QStringLiteral("first analysis run / grep one pass, real text %1, paired").arg(size), p,
                       floor_goal);
    return 0;
}
