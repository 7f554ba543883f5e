// The analysis run with every box ticked, against `grep -F -c -f` given every error text of
// the built-in lists as a pattern on the same file: on a generated subtitle (the bundled
// sample's lines with error texts put in) and on real text (bench/run.sh makes it), each of
// 250 KB and of 500 KB. Goals: the run no slower than 3x grep at both sizes, and the time
// growing with the length (at most 2.2x for twice the subtitle).
#include "bench_common.h"

#include "analysis/analysis_run.h"
#include "database/builtin_lists.h"
#include "database/rebuild.h"
#include "foundation/program_flags.h"
#include "subtitles/subtitle_open.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace corvelo;

namespace {

constexpr const char *name = "analysis";

// Cue lines taken from the bundled sample, with now and then an error text of the database
// in them, so that the run has real matches to report.
QByteArray make_subtitle(int target_bytes, const QStringList &errors, quint32 seed)
{
    QFile sample(QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/amostra.srt"));
    QStringList lines;
    if (sample.open(QIODevice::ReadOnly))
        for (const QString &l : QString::fromUtf8(sample.readAll()).split(QRegularExpression("\r?\n")))
            if (!l.isEmpty() && !l.contains(QStringLiteral("-->")) && !l.at(0).isDigit())
                lines << l;
    if (lines.isEmpty())
        lines << QStringLiteral("Bom dia, Marta.") << QStringLiteral("Já tomaste o pequeno-almoço?");
    QRandomGenerator rng(seed);
    QByteArray out;
    for (int n = 1; out.size() < target_bytes; ++n) {
        QStringList cue;
        const int count = 1 + int(rng.bounded(2));
        for (int i = 0; i < count; ++i) {
            QString l = lines[int(rng.bounded(lines.size()))];
            if (!errors.isEmpty() && rng.bounded(3) == 0) {
                QStringList w = l.split(u' ');
                w.insert(int(rng.bounded(w.size() + 1)), errors[int(rng.bounded(errors.size()))]);
                l = w.join(u' ');
            }
            cue << l;
        }
        out += bench::srt_cue(n, cue.join(u'|'));
    }
    return out;
}

struct Figures {
    int bytes = 0, cues = 0, entries = 0, rows = 0;
    bench::Stats run, grep;
};

Figures measure(const QByteArray &bytes, const QString &dir, const QString &tag, const QString &patterns_file)
{
    Figures fig;
    fig.bytes = int(bytes.size());
    const QString srt = dir + QStringLiteral("/bench_%1.srt").arg(tag);
    QFile f(srt);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the subtitle");
    f.close();

    const LoadedSubtitle sub = bench::open_bytes(bytes);
    fig.cues = sub.count();
    ErrorDatabase db;
    db.set_program_folder(dir);
    QStringList log;
    rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
    fig.entries = int(db.error_database.size());

    AnalysisOptions o;
    o.chkEspacosDesnecessarios = o.chkErrosOCR = o.chkTraduAuto = o.chkLineDetect = true;
    o.chkRemoverEspacosEntreNr = o.chkNrMisturadosLetras = o.chkAcentosErrados = true;
    o.chkSubstituirPeliculas = o.cbErrosPercent = true;
    o.ignore_curly_tags = o.ignore_angle_tags = true;
    fig.run = bench::stats_of(bench::repeat([&] {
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
            std::exit(1);
        }
        fig.rows = r.row_count;
        return ms;
    }));
    fig.grep = bench::stats_of(bench::repeat([&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"), QStringLiteral("-f"), patterns_file, srt});
        if (!p.waitForFinished(60000)) {
            std::fprintf(stderr, "grep did not run\n");
            std::exit(1);
        }
        return t.nsecsElapsed() / 1e6;
    }));
    return fig;
}

// The figures of one kind of subtitle at both sizes.
void report(const QString &kind, const Figures &a, const Figures &b)
{
    for (const Figures *f : {&a, &b}) {
        const QString size = QStringLiteral("%1 KB").arg(f == &a ? 250 : 500);
        std::printf("%s %s: %d bytes, %d cues, %d entries kept, %d rows: run %.1f ms, grep -F -f %.1f ms\n",
                    qPrintable(kind), qPrintable(size), f->bytes, f->cues, f->entries, f->rows, f->run.median,
                    f->grep.median);
        bench::timing(name, QStringLiteral("analysis, every box, %1 %2 (%3 cues)").arg(kind, size).arg(f->cues), f->run);
        bench::timing(name, QStringLiteral("grep -F -f, %1 %2").arg(kind, size), f->grep);
        const double ratio = f->run.median / f->grep.median;
        bench::result(name, QStringLiteral("analysis / grep, %1 %2").arg(kind, size),
                      QString::number(ratio, 'f', 2) + QStringLiteral(" x"), QString(), QStringLiteral("<= 3 x"),
                      bench::goal_if(ratio <= 3));
    }
    const double run_growth = b.run.median / a.run.median, grep_growth = b.grep.median / a.grep.median;
    bench::result(name, QStringLiteral("growth 250 -> 500 KB, analysis, %1").arg(kind),
                  QString::number(run_growth, 'f', 2) + QStringLiteral(" x"), QString(), QStringLiteral("<= 2.2 x"),
                  bench::goal_if(run_growth <= 2.2));
    bench::result(name, QStringLiteral("growth 250 -> 500 KB, grep, %1").arg(kind),
                  QString::number(grep_growth, 'f', 2) + QStringLiteral(" x"), QString(), QString(), bench::Goal::none);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    reset_flags();
    QTemporaryDir dir;

    // Every error text of the built-in lists, once.
    QStringList errors;
    {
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
    }
    const QString patterns = dir.filePath(QStringLiteral("patterns.txt"));
    {
        QFile f(patterns);
        f.open(QIODevice::WriteOnly);
        f.write((errors.join(u'\n') + u'\n').toUtf8());
    }

    std::printf("error texts as grep patterns: %lld; machine load %s\n", qlonglong(errors.size()),
                qPrintable(bench::machine_load()));
    report(QStringLiteral("generated"), measure(make_subtitle(250 * 1024, errors, 7), dir.path(), QStringLiteral("g250"), patterns),
           measure(make_subtitle(500 * 1024, errors, 7), dir.path(), QStringLiteral("g500"), patterns));
    const QString real_250 = bench::real_text_subtitle(250), real_500 = bench::real_text_subtitle(500);
    if (real_250.isEmpty() || real_500.isEmpty()) {
        std::printf("no real-text subtitles (bench/run.sh makes them): generated subtitles only\n");
        return 0;
    }
    report(QStringLiteral("real text"),
           measure(bench::read_file(real_250), dir.path(), QStringLiteral("r250"), patterns),
           measure(bench::read_file(real_500), dir.path(), QStringLiteral("r500"), patterns));
    return 0;
}
