// The rebuild of the error database with every category box ticked, in advanced mode (every
// list and every offer), with the built-in lists as they are: each run a fresh process, so that
// the first load of the lists is really the first one, on real text of 250 KB and 500 KB
// (bench/run.sh makes it). Then the quiet run's rebuild (the Brazilian words alone), the first
// load of each list file (printed), and what compiling the lists costs the build. Goal: first
// load + rebuild under 20 ms on 250 KB.
#include "bench_common.h"

#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/rebuild.h"
#include "foundation/ui_services.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelo;

namespace {

constexpr const char *name = "rebuild";

// rebuild SUBTITLE: the first load and the first rebuild (figures load_ms, rebuild_ms), then a
// later rebuild (later_ms).
int child_rebuild(const QString &subtitle_path)
{
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle_path), true);
    QTemporaryDir folder;
    ErrorDatabase db;
    db.mode.advanced = true;
    db.set_program_folder(folder.path());
    QStringList log;
    QElapsedTimer t;
    t.start();
    BuiltinLists::instance();
    const double load = t.nsecsElapsed() / 1e6;
    t.restart();
    if (!rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log))
        qFatal("rebuild failed");
    const double rebuild = t.nsecsElapsed() / 1e6;
    t.restart();
    rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
    bench::figure("later_ms", t.nsecsElapsed() / 1e6);
    bench::figure("load_ms", load);
    bench::figure("rebuild_ms", rebuild);
    bench::figure("total_ms", load + rebuild);
    bench::figure("kept", db.error_database_count);
    bench::figure("offered", db.offered_entry_count);
    return 0;
}

// quiet SUBTITLE: the quiet run's first load and rebuild (figure total_ms).
int child_quiet(const QString &subtitle_path)
{
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle_path));
    QTemporaryDir folder;
    ErrorDatabase db;
    db.mode.quiet = true;
    db.set_program_folder(folder.path());
    QStringList log;
    QElapsedTimer t;
    t.start();
    BuiltinLists::brazilian_words_only();
    rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
    bench::figure("total_ms", t.nsecsElapsed() / 1e6);
    return 0;
}

// lists: the first read of every offer of each list from the compiled-in lists, a line each.
int child_lists()
{
    QElapsedTimer t;
    t.start();
    const BuiltinLists &lists = BuiltinLists::instance();
    std::printf("%.4f\n", t.nsecsElapsed() / 1e6);
    for (int l = 0; l < list_count; ++l) {
        t.restart();
        qsizetype units = 0;
        for (const ListOffer &o : lists.list(ListId(l)).offers)
            units += o.erro.size() + o.sugestao.size() + o.msg.size() + o.pattern;
        std::printf("%.4f %lld\n", t.nsecsElapsed() / 1e6, qlonglong(units));
    }
    return 0;
}

// The numbers of each output line but the figures'.
QList<QList<double>> rows_of(const bench::ProcessRun &run)
{
    QList<QList<double>> rows;
    for (const QByteArray &line : run.output.split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('@'))
            continue;
        QList<double> row;
        for (const QByteArray &field : line.simplified().split(' '))
            row << field.toDouble();
        rows << row;
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);
    if (const QStringList args = bench::child_args(argc, argv); !args.isEmpty()) {
        if (args[0] == QLatin1String("rebuild") && args.size() == 2)
            return child_rebuild(args[1]);
        if (args[0] == QLatin1String("quiet") && args.size() == 2)
            return child_quiet(args[1]);
        if (args[0] == QLatin1String("lists"))
            return child_lists();
        return 2;
    }

    std::printf("machine load at the start: %s\n", qPrintable(bench::machine_load()));
    const BuiltinLists &compiled = BuiltinLists::instance();
    qsizetype offers = 0;
    for (int l = 0; l < list_count; ++l)
        offers += compiled.list(ListId(l)).offers.size();

    std::printf("first load + rebuild, each run a fresh process:\n");
    for (int kb : {250, 500}) {
        const QString path = bench::real_text_subtitle(kb);
        if (path.isEmpty()) {
            std::printf("no real-text subtitle of %d KB (bench/run.sh makes it)\n", kb);
            continue;
        }
        std::vector<double> loads, rebuilds, laters;
        int kept = 0;
        const bench::Stats total = bench::stats_of(bench::repeat([&] {
            const bench::ProcessRun r = bench::run_process(bench::self_command({QStringLiteral("rebuild"), path}));
            loads.push_back(r.figure("load_ms"));
            rebuilds.push_back(r.figure("rebuild_ms"));
            laters.push_back(r.figure("later_ms"));
            kept = int(r.figure("kept"));
            return r.figure("total_ms");
        }));
        const QString label = QStringLiteral("real text %1").arg(bench::size_label(kb));
        std::printf("  built-in lists (%lld offers), %s: kept %d | first load %.2f ms + rebuild %.2f ms (medians) | "
                    "later rebuilds %.2f ms\n",
                    qlonglong(offers), qPrintable(label), kept, bench::stats_of(loads).median,
                    bench::stats_of(rebuilds).median, bench::stats_of(laters).median);
        const QString figure =
            QStringLiteral("first load + rebuild in a fresh process, built-in lists (%1 offers), %2, every box")
                .arg(offers)
                .arg(label);
        if (kb == 250)
            bench::timing(name, figure, total, QStringLiteral("< 20 ms"), bench::goal_if(total.median < 20));
        else
            bench::timing(name, figure, total);
        bench::timing(name, QStringLiteral("later rebuild (warm), %1, every box").arg(label), bench::stats_of(laters));
        if (kb == 250) {
            const bench::Stats q = bench::stats_of(bench::repeat([&] {
                return bench::run_process(bench::self_command({QStringLiteral("quiet"), path})).figure("total_ms");
            }));
            bench::timing(name, QStringLiteral("quiet run: first load + rebuild in a fresh process, Brazilian words (%1 "
                                               "offers), %2")
                                    .arg(compiled.list(ListId::seed_brazilian_words).offers.size())
                                    .arg(label),
                          q);
        }
    }

    // What the build pays: the lists parsed and compiled from their text files.
    const QString source_lists = QStringLiteral(CORVELO_SOURCE_DIR "/data/lists");
    {
        const auto v = bench::repeat([&] {
            QElapsedTimer t;
            t.start();
            const BuiltinLists parsed = BuiltinLists::load_from_folder(source_lists);
            return t.nsecsElapsed() / 1e6;
        }, 5, 11);
        bench::timing(name, QStringLiteral("build-time compile of data/lists (%1 offers; image %2 MB)")
                                .arg(offers).arg(compiled.image().size() / 1048576.0, 0, 'f', 1),
                      bench::stats_of(v));
    }

    // The first load of each list file: in a fresh process, every offer of the list read once
    // from the compiled-in lists; and what parsing its text file costs.
    {
        std::vector<std::vector<double>> per_list(list_count);
        std::vector<double> views;
        for (int run = 0; run < 11; ++run) {
            const QList<QList<double>> rows = rows_of(bench::run_process(bench::self_command({QStringLiteral("lists")})));
            if (rows.size() != list_count + 1)
                qFatal("the lists run printed %lld lines", qlonglong(rows.size()));
            views.push_back(rows[0].value(0));
            for (int l = 0; l < list_count; ++l)
                per_list[l].push_back(rows[l + 1].value(0));
        }
        bench::timing(name, QStringLiteral("first load of the compiled-in lists (before any list is read)"),
                      bench::stats_of(views));
        std::printf("  %-32s %7s %12s %16s\n", "list", "offers", "first load", "parse from text");
        for (int l = 0; l < list_count; ++l) {
            const ListId id = ListId(l);
            const auto parse = bench::repeat([&] {
                QElapsedTimer t;
                t.start();
                const BuiltinLists one = BuiltinLists::load_from_folder(source_lists, &id);
                return t.nsecsElapsed() / 1e6;
            }, 5, 11);
            const bench::Stats first = bench::stats_of(per_list[l]);
            std::printf("  %-32s %7lld %9.3f ms %13.2f ms\n", list_name(id), qlonglong(compiled.list(id).offers.size()),
                        first.median, bench::stats_of(parse).median);
        }
    }
    return 0;
}
