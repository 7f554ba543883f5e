// Dictionary mode as a user meets it: a whole process that opens a subtitle of real text,
// loads the dictionaries and checks every subtitle, paired with `hunspell -d pt_PT -l` on the
// same text (A B A B, processor time, the ratio pair by pair), at 250 KB, 500 KB, 1, 2 and 4 MB
// (bench/run.sh makes the text), with the growth of each doubling (each size paired with twice
// its size); the memory the load and check add to a process that starts alike and only opens
// the subtitle; the distinct words each flags on that correct European text; and, labelled
// warm, the load alone repeated in one process. Goals: at most 1.0x hunspell's processor time
// at 250 KB and 0.8x at 4 MB, memory added at most 15 MiB at 250 KB, no more distinct words
// flagged than hunspell. Beside it, the words flagged on the same text without the tokens of
// markup, paths, key names and digits, which the two split differently (no goal); and the
// words each flags that the other does not.
#include "bench_common.h"
#include "foundation/fixed_text.h"

#include "analysis/analysis_run.h"
#include "analysis/dictionary_check.h"
#include "database/dictionaries.h"
#include "database/dictionary_texts.h"
#include "foundation/ui_services.h"
#include "subtitles/loaded_subtitle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelo;

namespace {

constexpr const char *name = "dictionary";
const QString shipped = QStringLiteral(CORVELO_DICTIONARY_DIR "/");

DictionaryFolders build_folders()
{
    DictionaryFolders f;
    f.shipped = shipped;
    f.user = QStringLiteral("/nonexistent/"); // no additions of a user
    return f;
}

// The child: starts as the program does and opens the file; "check" then loads the
// dictionaries and runs a dictionary-mode analysis, printing the words it flags, one a line.
int child(const QStringList &args, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuietUiServices quiet;
    quiet.echo_to_stderr = false;
    set_ui(&quiet);
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(args.value(1)), true);
    if (args.value(0) != QStringLiteral("check"))
        return 0;
    DictionaryRun run;
    load_dictionary_run(run, sub, build_folders(), args.value(2) == QStringLiteral("br"), true,
                        QStringLiteral("/nonexistent/"));
    ErrorRows rows;
    run_dictionary_mode(sub, run, rows);
    QByteArray out;
    const QString message = to_qstring(texts::dictionary_message);
    for (const Tlinhas_erro &row : rows.rows)
        if (row.mensagem_erro == message)
            out += row.palavra_erro.toUtf8() + '\n';
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return 0;
}

bench::Command check_command(const QString &subtitle, bool brazilian = false)
{
    bench::Command c = bench::self_command({QStringLiteral("check"), subtitle});
    if (brazilian)
        c.argv << QStringLiteral("br");
    return c;
}

bench::Command open_command(const QString &subtitle)
{
    return bench::self_command({QStringLiteral("open"), subtitle});
}

bench::Command hunspell_command(const QString &text_file)
{
    bench::Command c;
    c.argv << QStringLiteral("hunspell") << QStringLiteral("-d") << QStringLiteral("pt_PT") << QStringLiteral("-l");
    c.input = text_file;
    c.env << QStringLiteral("LC_ALL=C.UTF-8");
    return c;
}

// The subtitle's text lines, one a line, as hunspell reads them.
QString write_text_lines(const QString &subtitle, const QString &folder)
{
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle));
    QStringList lines;
    for (const QString &t : sub.subtitle_texts)
        lines << t.split(u'|');
    const QString path = folder + QStringLiteral("/") + QFileInfo(subtitle).completeBaseName() + QStringLiteral(".txt");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write((lines.join(u'\n') + u'\n').toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// The subtitle without the blank-separated tokens that hold a digit or a mark of markup, paths
// or key names ("%DOCNAME", "Ctrl+G", "a1", "=SOMA", "text/plain"): the words of running text.
// Hunspell splits such tokens at the marks and skips digits, where dictionary mode judges the
// token whole, so on them the two count different things.
QString write_words_only(const QString &subtitle, const QString &folder)
{
    static const QRegularExpression marks(QStringLiteral("[0-9%&+@#=<>_~\\\\*$^{}`/\u2192]"));
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle));
    QByteArray srt;
    int n = 0;
    for (const QString &t : sub.subtitle_texts) {
        QStringList lines;
        for (const QString &line : t.split(u'|')) {
            QStringList words;
            for (const QString &w : line.split(u' '))
                if (!w.isEmpty() && !w.contains(marks))
                    words << w;
            if (!words.isEmpty())
                lines << words.join(u' ');
        }
        if (!lines.isEmpty())
            srt += bench::srt_cue(++n, lines.join(u'|'));
    }
    const QString path = folder + QStringLiteral("/") + QFileInfo(subtitle).completeBaseName() + QStringLiteral("_words.srt");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(srt) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// The distinct words of a run's output, ignoring case.
QSet<QString> distinct_words(const QByteArray &output)
{
    QSet<QString> words;
    for (const QByteArray &line : output.split('\n'))
        if (!line.trimmed().isEmpty())
            words.insert(QString::fromUtf8(line.trimmed()).toLower());
    return words;
}

// Our whole process against hunspell's on one size, on processor time; the peaks beside.
void pair_with_hunspell(int kb, const QString &subtitle, const QString &text, int min_pairs)
{
    std::vector<double> our_peak, their_peak;
    const bench::Command a = check_command(subtitle), b = hunspell_command(text);
    const bench::PairedStats p = bench::paired(
        [&] {
            const bench::ProcessRun r = bench::run_process(a);
            our_peak.push_back(r.peak_mib);
            return r.cpu_ms;
        },
        [&] {
            const bench::ProcessRun r = bench::run_process(b);
            their_peak.push_back(r.peak_mib);
            return r.cpu_ms;
        },
        min_pairs, 31);
    const QString size = bench::size_label(kb);
    const double limit = kb == 250 ? 1.0 : kb == 4096 ? 0.8 : 0;
    bench::paired_rows(name, QStringLiteral("dictionary mode, whole process, processor time, real text %1").arg(size),
                       QStringLiteral("hunspell -d pt_PT -l, processor time, real text %1").arg(size),
                       QStringLiteral("dictionary mode / hunspell, processor time, real text %1").arg(size), p, limit);
    const bench::Stats ours = bench::stats_of(our_peak), theirs = bench::stats_of(their_peak);
    bench::result(name, QStringLiteral("peak memory: dictionary mode %1, hunspell %2, real text %3")
                            .arg(QString::number(ours.median, 'f', 1) + QStringLiteral(" MiB"),
                                 QString::number(theirs.median, 'f', 1) + QStringLiteral(" MiB"), size),
                  QString::number(ours.median, 'f', 1) + QStringLiteral(" MiB"), bench::spread_text(ours, QStringLiteral("MiB")),
                  {}, bench::Goal::none);
}

// The peak memory the load and check add to the process that only opens the subtitle,
// pair by pair.
void memory_added(int kb, const QString &subtitle)
{
    const bench::PairedStats p = bench::paired_processes(check_command(subtitle), open_command(subtitle), bench::peak, 7, 15);
    std::vector<double> added;
    for (std::size_t i = 0; i < p.a_values.size(); ++i)
        added.push_back(p.a_values[i] - p.b_values[i]);
    const bench::Stats s = bench::stats_of(added);
    const bool goal = kb == 250;
    bench::result(name, QStringLiteral("memory added by the load and check, real text %1 (peak, against the open alone: %2 MiB)")
                            .arg(bench::size_label(kb), QString::number(p.b.median, 'f', 1)),
                  QString::number(s.median, 'f', 1) + QStringLiteral(" MiB"), bench::spread_text(s, QStringLiteral("MiB")),
                  goal ? QStringLiteral("<= 15 MiB") : QString(), goal ? bench::goal_if(s.median <= 15) : bench::Goal::none);
}

// Distinct words flagged on correct European text, ours against hunspell's; the goal row on the
// whole text, a row beside it on its words alone (write_words_only).
void words_flagged(int kb, const QString &subtitle, const QString &text, bool words_only = false)
{
    const QSet<QString> ours = distinct_words(bench::run_process(check_command(subtitle)).output);
    const QSet<QString> theirs = distinct_words(bench::run_process(hunspell_command(text)).output);
    const QString label = words_only ? QStringLiteral("distinct words flagged on European text without markup, paths, "
                                                      "key names and digits, real text %1 (hunspell: %2)")
                                     : QStringLiteral("distinct words flagged on European text, real text %1 (hunspell: %2)");
    bench::result(name, label.arg(bench::size_label(kb)).arg(theirs.size()), QString::number(ours.size()), {},
                  words_only ? QString() : QStringLiteral("<= hunspell's"),
                  words_only ? bench::Goal::none : bench::goal_if(ours.size() <= theirs.size()));
    // The words one flags and the other does not, each way (printed, no goal).
    const auto only = [](const QSet<QString> &in, const QSet<QString> &not_in) {
        QStringList words;
        for (const QString &w : in)
            if (!not_in.contains(w))
                words << w;
        words.sort();
        return words;
    };
    const QString size = bench::size_label(kb);
    for (const auto &[by, words] : {std::pair{"dictionary mode", only(ours, theirs)}, std::pair{"hunspell", only(theirs, ours)}})
        std::printf("real text %s%s: flagged by %s only (%lld): %s\n", qPrintable(size), words_only ? " without markup" : "",
                    by, qlonglong(words.size()), qPrintable(words.mid(0, 200).join(QStringLiteral(", "))));
    std::fflush(stdout);
}

// The load alone, repeated in this warm process: the old in-process figure.
void warm_load(const QString &subtitle, bool brazilian)
{
    const LoadedSubtitle sub = bench::open_bytes(bench::read_file(subtitle));
    qint64 total = 0;
    const bench::Stats s = bench::stats_of(bench::repeat(
        [&] {
            DictionaryRun run;
            QElapsedTimer t;
            t.start();
            load_dictionary_run(run, sub, build_folders(), brazilian, true, QStringLiteral("/nonexistent/"));
            total = run.buckets.total();
            return double(t.nsecsElapsed()) / 1e6;
        },
        5, 11));
    bench::timing(name, QStringLiteral("warm: load of the dictionaries%1 (%2 words), median in one process")
                            .arg(brazilian ? QStringLiteral(" with \"br\"") : QString()).arg(total),
                  s);
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = bench::child_args(argc, argv);
    if (!args.isEmpty())
        return child(args, argc, argv);
    QCoreApplication app(argc, argv);
    if (!QFile::exists(shipped + dictionary_image_file_name(DictionaryKind::Plain))) {
        std::fprintf(stderr, "no generated dictionaries in %s\n", qPrintable(shipped));
        return 1;
    }
    const QString first = bench::real_text_subtitle(250);
    if (first.isEmpty()) {
        std::fprintf(stderr, "no real text (bench/run.sh makes it)\n");
        return 1;
    }
    QTemporaryDir texts;
    std::vector<int> sizes; // the sizes of real text there are, in KB
    for (int kb : bench::real_text_sizes()) {
        const QString subtitle = bench::real_text_subtitle(kb);
        if (subtitle.isEmpty())
            continue;
        const QString text = write_text_lines(subtitle, texts.path());
        const bool ends = kb == 250 || kb == 4096;
        pair_with_hunspell(kb, subtitle, text, ends ? 11 : 5);
        sizes.push_back(kb);
        if (ends) {
            memory_added(kb, subtitle);
            words_flagged(kb, subtitle, text);
            const QString words = write_words_only(subtitle, texts.path());
            words_flagged(kb, words, write_text_lines(words, texts.path()), true);
        }
    }
    // Each size against twice its size, whole processes taken in turn.
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const bench::PairedStats g = bench::paired_processes(
            check_command(bench::real_text_subtitle(sizes[i])),
            check_command(bench::real_text_subtitle(sizes[i - 1])), bench::cpu, 5, 11);
        bench::paired_rows(name, {}, {},
                           QStringLiteral("growth for twice the subtitle, %1 -> %2, whole process, processor time, paired")
                               .arg(bench::size_label(sizes[i - 1]), bench::size_label(sizes[i])),
                           g, 0);
    }
    // With "br" ticked the Brazilian kind is read too.
    const bench::PairedStats br = bench::paired_processes(check_command(first, true), check_command(first), bench::cpu, 7, 15);
    bench::paired_rows(name, QStringLiteral("dictionary mode with \"br\", whole process, processor time, real text 250 KB"),
                       {}, QStringLiteral("with \"br\" / without, real text 250 KB"), br, 0);
    warm_load(first, false);
    warm_load(first, true);
    return 0;
}
