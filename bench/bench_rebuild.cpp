// The rebuild of the error database with every category box ticked, in advanced mode (every
// list and every offer). Each run is a fresh process, so that the first load of the lists is
// really the first one: the compiled-in lists, and a synthetic set of about 300,000 entries
// (the lists padded with near misses of dictionary words, as the lists of errors mostly are)
// compiled into an image the same way; on a generated 250 KB subtitle and on real text of 250
// and 500 KB. Then the quiet run's rebuild (the Brazilian words alone), the first load of each
// list file, and what compiling the lists costs the build. Goal: first load + rebuild under
// 20 ms on a 250 KB subtitle, at the present size and at 300,000 entries.
#include "bench_common.h"

#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/rebuild.h"
#include "foundation/program_flags.h"
#include "foundation/ui_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelo;

namespace {

constexpr const char *name = "rebuild";
constexpr int synthetic_entries = 300000;

QStringList dictionary_words(const QString &path)
{
    QStringList words;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString w = lines[i].section(u'/', 0, 0).section(u'\t', 0, 0).trimmed().toLower();
            if (w.size() >= 3 && !w.contains(u' '))
                words << w;
        }
    }
    return words;
}

QStringList all_dictionary_words()
{
    QStringList words = dictionary_words(QStringLiteral("/usr/share/hunspell/pt_PT.dic"));
    words += dictionary_words(QStringLiteral("/usr/share/hunspell/pt_BR.dic"));
    if (words.size() < 1000) // no dictionary: made-up words
        for (int i = 0; i < 60000; ++i)
            words << QStringLiteral("pal%1vra").arg(i, 0, 36);
    return words;
}

// The generated subtitle: cues of two lines of six dictionary words.
QByteArray generated_subtitle(const QStringList &words, qsizetype bytes)
{
    QRandomGenerator rng(7);
    QByteArray out;
    for (int n = 1; out.size() < bytes; ++n) {
        QString text;
        for (int line = 0; line < 2; ++line) {
            if (line)
                text += u'|';
            for (int k = 0; k < 6; ++k) {
                if (k)
                    text += u' ';
                text += words[rng.bounded(int(words.size()))];
            }
            text += rng.bounded(3) == 0 ? QStringLiteral(",") : QStringLiteral(".");
        }
        text[0] = text[0].toUpper();
        out += bench::srt_cue(n, text);
    }
    return out;
}

// A near miss of a word, of one of five kinds: what OCR, a lost accent or a slip of the
// fingers makes of it.
QString near_miss(const QString &w, int kind)
{
    QString v = w;
    switch (kind % 5) {
    case 0: { // the last letter moved on
        const QChar c = v.back();
        v.back() = c >= u'a' && c < u'z' ? QChar(c.unicode() + 1) : QChar(u'a');
        break;
    }
    case 1: { // marks dropped
        v = w.normalized(QString::NormalizationForm_D);
        v.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        if (v == w)
            v = w + QStringLiteral("s");
        break;
    }
    case 2: // two letters swapped
        std::swap(v[1], v[2]);
        break;
    case 3: // a letter doubled
        v.insert(v.size() / 2, v[v.size() / 2]);
        break;
    default: { // m read as rn, or a vowel for another
        const qsizetype m = v.indexOf(u'm');
        if (m >= 0)
            v.replace(m, 1, QStringLiteral("rn"));
        else
            v.insert(0, u'x');
        break;
    }
    }
    return v;
}

// Writes the compiled-in lists, padded in proportion to about `total` entries with near misses
// of dictionary words, as text files into the folder.
int write_synthetic_lists(const QString &folder, const QStringList &words, int total)
{
    const BuiltinLists &real = BuiltinLists::instance();
    qsizetype real_total = 0;
    for (int l = 0; l < list_count; ++l)
        if (ListId(l) != ListId::seed_ocr_pairs)
            real_total += real.list(ListId(l)).offers.size();
    QSet<QString> seen;
    int written = 0;
    qsizetype next_word = 0;
    int kind = 0;
    for (int l = 0; l < list_count; ++l) {
        const BuiltinList &list = real.list(ListId(l));
        QStringList lines;
        if (!list.category_key.isEmpty())
            lines << QStringLiteral("@categoria ") + list.category_key;
        for (const ListOffer &o : list.offers) {
            QString line = o.erro.isEmpty() ? QStringLiteral("(vazio)") : o.erro;
            if (!o.sugestao.isEmpty() || o.advanced_only)
                line += u'\t' + o.sugestao;
            if (o.advanced_only)
                line += QStringLiteral("\t[avançado]");
            lines << line;
            seen.insert(o.erro.toLower());
            ++written;
        }
        if (ListId(l) != ListId::seed_ocr_pairs && real_total > 0) {
            const qsizetype target = list.offers.size() * total / real_total;
            for (qsizetype k = list.offers.size(); k < target; ++k) {
                QString e;
                do {
                    const QString &w = words[next_word++ % words.size()];
                    if (next_word % words.size() == 0)
                        ++kind;
                    e = near_miss(w, kind + int(next_word % 5));
                } while (seen.contains(e));
                seen.insert(e);
                lines << e + QStringLiteral("\tsugestão");
                ++written;
            }
        }
        QFile f(folder + u'/' + QLatin1String(list_name(ListId(l))) + QStringLiteral(".tsv"));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the lists");
        f.write((lines.join(u'\n') + u'\n').toUtf8());
    }
    return written;
}

// ---- The runs, each in a process of its own ----

// rebuild IMAGE|- SUBTITLE: prints "first-load-ms rebuild-ms later-rebuild-ms kept offered".
int child_rebuild(const QString &image_path, const QString &subtitle_path)
{
    flags().advanced_mode = true;
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle_path));
    QTemporaryDir folder;
    ErrorDatabase db;
    db.set_program_folder(folder.path());
    QFile image(image_path);
    const uchar *mapped = nullptr;
    if (image_path != QLatin1String("-")) {
        if (!image.open(QIODevice::ReadOnly) || !(mapped = image.map(0, image.size())))
            qFatal("cannot map the image");
    }
    QStringList log;
    QElapsedTimer t;
    t.start();
    const double cpu0 = bench::thread_cpu_ms();
    static BuiltinLists synthetic;
    if (mapped) {
        synthetic = BuiltinLists::from_static_image(reinterpret_cast<const char *>(mapped), image.size());
        db.lists = &synthetic;
    } else {
        BuiltinLists::instance();
    }
    const double load = t.nsecsElapsed() / 1e6;
    t.restart();
    if (!rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log))
        qFatal("rebuild failed");
    const double rebuild = t.nsecsElapsed() / 1e6;
    const double cpu = bench::thread_cpu_ms() - cpu0;
    t.restart();
    rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
    const double later = t.nsecsElapsed() / 1e6;
    std::printf("%.4f %.4f %.4f %d %d %.4f\n", load, rebuild, later, db.error_database_count, db.offered_entry_count,
                cpu);
    return 0;
}

// quiet SUBTITLE: the quiet run's rebuild; prints "first-load-ms rebuild-ms kept".
int child_quiet(const QString &subtitle_path)
{
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle_path));
    flags().quiet_mode = true;
    QTemporaryDir folder;
    ErrorDatabase db;
    db.set_program_folder(folder.path());
    QStringList log;
    QElapsedTimer t;
    t.start();
    BuiltinLists::brazilian_words_only();
    const double load = t.nsecsElapsed() / 1e6;
    t.restart();
    rebuild_error_database(db, &sub, DatabaseCategoryBoxes::all_ticked(), log);
    std::printf("%.4f %.4f %d\n", load, t.nsecsElapsed() / 1e6, db.error_database_count);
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

QList<QList<double>> run_child(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "a run failed: %s\n%s\n", qPrintable(args.join(u' ')), p.readAllStandardError().constData());
        std::exit(1);
    }
    QList<QList<double>> rows;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QList<double> row;
        for (const QByteArray &field : line.simplified().split(' '))
            row << field.toDouble();
        rows << row;
    }
    return rows;
}

struct RebuildFigures {
    bench::Stats total, load, rebuild, later;
    int kept = 0, offered = 0;
};

RebuildFigures measure_rebuild(const QString &image, const QString &subtitle)
{
    RebuildFigures f;
    std::vector<double> loads, rebuilds, laters;
    const auto totals = bench::repeat([&] {
        const QList<double> r = run_child({QStringLiteral("rebuild"), image, subtitle}).value(0);
        if (r.size() < 5)
            qFatal("a run printed nothing");
        loads.push_back(r[0]);
        rebuilds.push_back(r[1]);
        laters.push_back(r[2]);
        f.kept = int(r[3]);
        f.offered = int(r[4]);
        return r[0] + r[1];
    });
    f.total = bench::stats_of(totals);
    f.load = bench::stats_of(loads);
    f.rebuild = bench::stats_of(rebuilds);
    f.later = bench::stats_of(laters);
    return f;
}

struct Subtitle {
    QString label, path;
    bool goal; // the 250 KB subtitles carry the goal
};

void report_rebuilds(const QString &lists_label, const QString &image, const QVector<Subtitle> &subtitles)
{
    for (const Subtitle &s : subtitles) {
        const RebuildFigures f = measure_rebuild(image, s.path);
        std::printf("  %s, %s: offers %d, kept %d | first load %.2f ms + rebuild %.2f ms (medians) | later "
                    "rebuilds %.2f ms\n",
                    qPrintable(lists_label), qPrintable(s.label), f.offered, f.kept, f.load.median,
                    f.rebuild.median, f.later.median);
        const QString figure = QStringLiteral("first load + rebuild, %1, %2, every box").arg(lists_label, s.label);
        if (s.goal)
            bench::timing(name, figure, f.total, QStringLiteral("< 20 ms"), bench::goal_if(f.total.median < 20));
        else
            bench::timing(name, figure, f.total);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--child")) {
        if (args[2] == QLatin1String("rebuild") && args.size() == 5)
            return child_rebuild(args[3], args[4]);
        if (args[2] == QLatin1String("quiet") && args.size() == 4)
            return child_quiet(args[3]);
        if (args[2] == QLatin1String("lists"))
            return child_lists();
        if (args[2] == QLatin1String("synthetic") && args.size() == 4) {
            // Writes the synthetic lists and their image into a folder, for a closer look.
            QDir().mkpath(args[3] + QStringLiteral("/lists"));
            write_synthetic_lists(args[3] + QStringLiteral("/lists"), all_dictionary_words(), synthetic_entries);
            const BuiltinLists big = BuiltinLists::load_from_folder(args[3] + QStringLiteral("/lists"));
            QFile f(args[3] + QStringLiteral("/synthetic.img"));
            return f.open(QIODevice::WriteOnly) && f.write(big.image().data(), big.image().size()) == big.image().size()
                       ? 0
                       : 1;
        }
        return 2;
    }

    QTemporaryDir dir;
    const QStringList words = all_dictionary_words();
    const QString generated = dir.filePath(QStringLiteral("generated_250k.srt"));
    {
        QFile f(generated);
        if (!f.open(QIODevice::WriteOnly) || f.write(generated_subtitle(words, 250 * 1024)) < 0)
            qFatal("cannot write the subtitle");
    }
    QVector<Subtitle> subtitles{{QStringLiteral("generated 250 KB"), generated, true}};
    if (const QString p = bench::real_text_subtitle(250); !p.isEmpty())
        subtitles << Subtitle{QStringLiteral("real text 250 KB"), p, true};
    if (const QString p = bench::real_text_subtitle(500); !p.isEmpty())
        subtitles << Subtitle{QStringLiteral("real text 500 KB"), p, false};
    if (subtitles.size() == 1)
        std::printf("no real-text subtitles (bench/run.sh makes them): generated subtitle only\n");
    for (const Subtitle &s : subtitles) {
        const LoadedSubtitle sub = bench::open_bytes(bench::read_file(s.path));
        std::printf("subtitle %s: %lld bytes, %d cues\n", qPrintable(s.label), qlonglong(QFileInfo(s.path).size()),
                    sub.count());
    }

    // What the build pays: the lists parsed and compiled from their text files.
    const QString source_lists = QStringLiteral(CORVELO_SOURCE_DIR "/data/lists");
    const BuiltinLists &compiled = BuiltinLists::instance();
    qsizetype offers = 0;
    for (int l = 0; l < list_count; ++l)
        offers += compiled.list(ListId(l)).offers.size();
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

    std::printf("first load + rebuild, each run a fresh process:\n");
    report_rebuilds(QStringLiteral("built-in lists (%1 offers)").arg(offers), QStringLiteral("-"), subtitles);

    // The synthetic lists of about 300,000 entries.
    {
        QDir().mkpath(dir.filePath(QStringLiteral("lists")));
        const int entries = write_synthetic_lists(dir.filePath(QStringLiteral("lists")), words, synthetic_entries);
        QElapsedTimer t;
        t.start();
        const BuiltinLists big = BuiltinLists::load_from_folder(dir.filePath(QStringLiteral("lists")));
        const double compile_ms = t.nsecsElapsed() / 1e6;
        if (!big.problems().isEmpty())
            qFatal("synthetic lists: %s", qPrintable(big.problems().first()));
        const QString image = dir.filePath(QStringLiteral("synthetic.img"));
        QFile f(image);
        if (!f.open(QIODevice::WriteOnly) || f.write(big.image().data(), big.image().size()) != big.image().size())
            qFatal("cannot write the image");
        f.close();
        bench::result(name, QStringLiteral("build-time compile of %1 synthetic entries (image %2 MB)")
                                .arg(entries).arg(big.image().size() / 1048576.0, 0, 'f', 1),
                      bench::ms(compile_ms), QStringLiteral("1 run"), QString(), bench::Goal::none);
        report_rebuilds(QStringLiteral("%1 synthetic entries").arg(entries), image, subtitles);
    }

    // The quiet run's rebuild: the Brazilian words alone.
    for (const Subtitle &s : subtitles) {
        if (!s.goal)
            continue;
        std::vector<double> loads;
        const auto v = bench::repeat([&] {
            const QList<double> r = run_child({QStringLiteral("quiet"), s.path}).value(0);
            return r.value(0) + r.value(1);
        });
        bench::timing(name, QStringLiteral("quiet run: first load + rebuild, Brazilian words (%1 offers), %2")
                                .arg(compiled.list(ListId::seed_brazilian_words).offers.size())
                                .arg(s.label),
                      bench::stats_of(v));
    }

    // The first load of each list file: in a fresh process, every offer of the list read once
    // from the compiled-in lists; and what parsing its text file costs.
    {
        std::vector<std::vector<double>> per_list(list_count);
        std::vector<double> views;
        for (int run = 0; run < 11; ++run) {
            const QList<QList<double>> rows = run_child({QStringLiteral("lists")});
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
            bench::result(name, QStringLiteral("first load of %1 (%2 offers; parse from text %3)")
                                    .arg(QLatin1String(list_name(id)))
                                    .arg(compiled.list(id).offers.size())
                                    .arg(bench::ms(bench::stats_of(parse).median)),
                          QString::number(first.median, 'f', 3) + QStringLiteral(" ms"),
                          bench::spread_text(first), QString(), bench::Goal::none);
        }
    }
    return 0;
}
