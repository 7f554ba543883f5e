// The analysis run with every box ticked on a generated 250 KB subtitle (about 3,000 cues),
// against `grep -F -c -f` given every error text of the built-in database as a pattern on the
// same file; then the same with the subtitle doubled. Goals: run <= 3x grep, and about twice
// the time for twice the subtitle. Medians of 9 (the machine may be busy).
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

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString srt_time(int ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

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
    int n = 0;
    while (out.size() < target_bytes) {
        ++n;
        QString cue = QString::number(n) + QStringLiteral("\r\n") + srt_time(n * 2500)
                      + QStringLiteral(" --> ") + srt_time(n * 2500 + 2000) + QStringLiteral("\r\n");
        const int count = 1 + int(rng.bounded(2));
        for (int i = 0; i < count; ++i) {
            QString l = lines[int(rng.bounded(lines.size()))];
            if (!errors.isEmpty() && rng.bounded(3) == 0) {
                QStringList w = l.split(u' ');
                w.insert(int(rng.bounded(w.size() + 1)), errors[int(rng.bounded(errors.size()))]);
                l = w.join(u' ');
            }
            cue += l + QStringLiteral("\r\n");
        }
        out += (cue + QStringLiteral("\r\n")).toUtf8();
    }
    return out;
}

struct Figures {
    int bytes = 0, cues = 0, entries = 0, rows = 0;
    double rebuild_ms = 0, run_ms = 0, grep_ms = 0;
    double forms_ms = 0, search_ms = 0; // parts of the run
};

constexpr int repeats = 9;

Figures measure(const QByteArray &bytes, const QString &dir, const QString &tag,
                const QString &patterns_file)
{
    Figures fig;
    fig.bytes = int(bytes.size());
    const QString srt = dir + QStringLiteral("/bench_%1.srt").arg(tag);
    QFile f(srt);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();

    LoadedSubtitle sub;
    OpenContext ctx;
    ctx.show_messages = false;
    const OpenOutcome out = open_subtitle_bytes(bytes, QStringLiteral("srt"), sub, ctx);
    if (!out.opened()) {
        std::fprintf(stderr, "cannot open the generated subtitle: %s\n", qPrintable(out.message));
        std::exit(1);
    }
    fig.cues = sub.count();

    ErrorDatabase db;
    QVector<double> rebuilds, runs, greps;
    for (int i = 0; i < repeats; ++i) {
        QStringList log;
        QElapsedTimer t;
        t.start();
        rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
        rebuilds << t.nsecsElapsed() / 1e6;
    }
    fig.entries = int(db.error_database.size());

    AnalysisOptions o;
    o.chkEspacosDesnecessarios = o.chkErrosOCR = o.chkTraduAuto = o.chkLineDetect = true;
    o.chkRemoverEspacosEntreNr = o.chkNrMisturadosLetras = o.chkAcentosErrados = true;
    o.chkSubstituirPeliculas = o.cbErrosPercent = true;
    o.ignore_curly_tags = o.ignore_angle_tags = true;
    for (int i = 0; i < repeats; ++i) {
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
        runs << t.nsecsElapsed() / 1e6;
        if (r.end != RunEnd::Finished) {
            std::fprintf(stderr, "run failed: %s\n", qPrintable(r.failure));
            std::exit(1);
        }
        fig.rows = r.row_count;
    }
    {
        // The two parts of the database search on their own.
        QVector<SearchForms> forms;
        QElapsedTimer t;
        t.start();
        for (const QString &text : sub.subtitle_texts)
            forms << build_search_forms(blank_tags(text, true, true), sub.subtitle_encoding_name, true);
        fig.forms_ms = t.nsecsElapsed() / 1e6;
        const DatabaseSearch search(db.error_database);
        QVector<DatabaseMatch> m;
        t.start();
        for (const SearchForms &f : forms)
            search.find(f, m);
        fig.search_ms = t.nsecsElapsed() / 1e6;
    }
    for (int i = 0; i < repeats; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"), QStringLiteral("-f"),
                                         patterns_file, srt});
        if (!p.waitForFinished(60000)) {
            std::fprintf(stderr, "grep did not run\n");
            std::exit(1);
        }
        greps << t.nsecsElapsed() / 1e6;
    }
    fig.rebuild_ms = median(rebuilds);
    fig.run_ms = median(runs);
    fig.grep_ms = median(greps);
    return fig;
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

    const QByteArray one = make_subtitle(250 * 1024, errors, 7);
    // Twice the subtitle: the same cues again, numbered on.
    const QByteArray two = make_subtitle(500 * 1024, errors, 7);
    const Figures a = measure(one, dir.path(), QStringLiteral("250k"), patterns);
    const Figures b = measure(two, dir.path(), QStringLiteral("500k"), patterns);

    QTextStream out(stdout);
    out << "error texts as grep patterns: " << errors.size() << "\n";
    for (const Figures *f : {&a, &b})
        out << QString::asprintf("%7d bytes, %5d cues, %5d entries kept, %5d rows: rebuild %.1f ms, "
                                 "run %.1f ms (search forms %.1f, automaton %.1f), grep -F -f %.1f ms, run/grep %.2f\n",
                                 f->bytes, f->cues, f->entries, f->rows, f->rebuild_ms, f->run_ms,
                                 f->forms_ms, f->search_ms, f->grep_ms, f->run_ms / f->grep_ms);
    out << QString::asprintf("doubled subtitle: run x%.2f (goal about 2), grep x%.2f\n",
                             b.run_ms / a.run_ms, b.grep_ms / a.grep_ms);
    out << QString::asprintf("goal run <= 3x grep: %s\n", a.run_ms <= 3 * a.grep_ms ? "met" : "NOT met");
    return 0;
}
