// Dictionary mode on a generated 250 KB subtitle: the load of the dictionaries (carrega_dic)
// plus the check of every subtitle, in process, against `hunspell -d pt_PT -l` on the same
// text as a whole process; the peak memory the load and check add; how the load time grows
// with the size of the dictionaries; and the words flagged per 1000 words on the two sample
// dialogues and a European text, next to hunspell's flags, with every disagreement.
// Goals: load + check <= hunspell's whole run, peak memory growth < 150 MiB. Medians of 5.
#include "analysis/analysis_run.h"
#include "analysis/dictionary_check.h"
#include "database/builtin_lists.h"
#include "database/dictionaries.h"
#include "subtitles/subtitle_open.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace corvelo;

namespace {

const QString dictionaries = QStringLiteral(CORVELO_DICTIONARY_DIR "/");

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
qint64 status_kb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Sets the peak to the current size, so that the next peak is of what follows.
void reset_peak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QStringList words_of(const QString &path, int every)
{
    QFile f(path);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QByteArray b = f.readAll();
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    const QStringList all = QString::fromUtf8(b).split(u'\n', Qt::SkipEmptyParts);
    for (int i = 0; i < all.size(); i += every)
        if (!all[i].startsWith(u'#'))
            out << all[i].trimmed();
    return out;
}

QString srt_time(int ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Cues of everyday words (the generators' list of frequent words), now and then a rarer form
// of the plain and extended dictionaries, and about one word in fifty misspelt.
QByteArray make_subtitle(int target_bytes)
{
    const QStringList common = words_of(QStringLiteral(CORVELO_SOURCE_DIR "/tools/generators/common_words_pt.txt"), 1);
    QStringList rare;
    for (const QString &name : QDir(dictionaries).entryList({QStringLiteral("[a-z]-*.pal"), QStringLiteral("ext_*.pal")}))
        rare << words_of(dictionaries + name, 97);
    QRandomGenerator rng(17);
    auto pick = [&]() {
        if (rare.isEmpty() || rng.bounded(10) < 8) {
            // Frequent words first: the square of a uniform number favours the top of the list.
            const double u = rng.generateDouble();
            return common[qMin(int(u * u * common.size()), int(common.size()) - 1)];
        }
        return rare[int(rng.bounded(rare.size()))];
    };
    QByteArray out;
    int n = 0;
    while (out.size() < target_bytes) {
        ++n;
        QString cue = QString::number(n) + QStringLiteral("\r\n") + srt_time(n * 2500) + QStringLiteral(" --> ")
                      + srt_time(n * 2500 + 2000) + QStringLiteral("\r\n");
        const int lines = 1 + int(rng.bounded(2));
        for (int l = 0; l < lines; ++l) {
            QStringList w;
            const int count = 3 + int(rng.bounded(6));
            for (int i = 0; i < count; ++i) {
                QString word = pick();
                if (rng.bounded(50) == 0 && word.size() > 3) {
                    const int at = 1 + int(rng.bounded(word.size() - 2));
                    std::swap(word[at], word[at + 1]);
                }
                w << word;
            }
            w[0][0] = w[0][0].toUpper();
            cue += w.join(u' ') + (rng.bounded(4) == 0 ? QStringLiteral("?") : QStringLiteral(".")) + QStringLiteral("\r\n");
        }
        out += (cue + QStringLiteral("\r\n")).toUtf8();
    }
    return out;
}

// The text lines of a subtitle, for hunspell.
QByteArray text_lines(const LoadedSubtitle &sub)
{
    QStringList lines;
    for (const QString &t : sub.subtitle_texts)
        lines << t.split(u'|');
    return (lines.join(u'\n') + u'\n').toUtf8();
}

struct HunspellRun {
    double ms = 0;
    QStringList flagged;
};

HunspellRun run_hunspell(const QByteArray &input)
{
    HunspellRun r;
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("pt_PT"), QStringLiteral("-l")});
    if (!p.waitForStarted())
        return r;
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.flagged = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}

struct CheckRun {
    double load_ms = 0, check_ms = 0;
    qint64 total = 0;
    QStringList flagged; // in order, once each
    int words = 0;       // items checked
};

CheckRun run_check(const LoadedSubtitle &sub, const QString &shipped, bool brazilian)
{
    CheckRun r;
    QTemporaryDir user;
    DictionaryRun run;
    QElapsedTimer t;
    t.start();
    DictionaryLoadInput in;
    in.folders.shipped = shipped;
    in.folders.user = user.path() + u'/';
    in.brazilian = brazilian;
    in.subtitle_words = subtitle_index_words(sub);
    in.database_words = dictionary_database_words(BuiltinLists::instance(), brazilian, true);
    load_dictionary_buckets(run.buckets, in);
    run.multiword.load_word_pair_lists(user.path() + u'/');
    run.multiword.load_word_triple_lists(user.path() + u'/');
    r.load_ms = double(t.nsecsElapsed()) / 1e6;
    r.total = run.buckets.total();

    t.restart();
    ErrorDatabase db;
    ErrorRows rows;
    rows.subtitle_texts = &sub.subtitle_texts;
    AnalysisJob job;
    job.subtitle = &sub;
    job.database = &db;
    job.rows = &rows;
    job.options.chkDicionario = true;
    job.dictionary = &run;
    std::atomic<bool> stop{false};
    job.stop = &stop;
    run_analysis(job);
    r.check_ms = double(t.nsecsElapsed()) / 1e6;
    for (const Tlinhas_erro &row : rows.rows)
        r.flagged << row.palavra_erro;
    for (const QString &text : sub.subtitle_texts)
        for (const QString &w : build_search_forms(text, sub.subtitle_encoding, false).cased.split(u' ', Qt::SkipEmptyParts))
            if (w.front().isLetterOrNumber())
                ++r.words;
    return r;
}

LoadedSubtitle open_bytes(const QByteArray &bytes)
{
    LoadedSubtitle sub;
    open_subtitle_bytes(bytes, QStringLiteral("srt"), sub);
    return sub;
}

QByteArray read_file(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder with a share of the dictionary files (links to them).
QString partial_folder(QTemporaryDir &dir, int percent, bool brazilian)
{
    const QString folder = dir.filePath(QStringLiteral("p%1%2/").arg(percent).arg(brazilian ? "br" : ""));
    QDir().mkpath(folder);
    const QStringList files = QDir(dictionaries).entryList({QStringLiteral("*.pal")}, QDir::Files);
    int i = 0;
    for (const QString &name : files) {
        const bool br = name.startsWith(QLatin1String("br_")) || name.startsWith(QLatin1String("nome_br_"));
        if (br && !brazilian)
            continue;
        if (!br && (i++ % 100) >= percent)
            continue;
        QFile::link(dictionaries + name, folder + name);
    }
    return folder;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!QFile::exists(dictionaries + QStringLiteral("a-04.pal"))) {
        std::fprintf(stderr, "no generated dictionaries in %s\n", qPrintable(dictionaries));
        return 1;
    }
    BuiltinLists::instance(); // parsed once, as in the program, before anything is timed

    // ---- 250 KB: load + check against hunspell's whole run.
    const QByteArray bytes = make_subtitle(250 * 1024);
    const LoadedSubtitle big = open_bytes(bytes);
    const QByteArray text = text_lines(big);
    QVector<double> load, check, whole, peer;
    CheckRun last;
    qint64 growth_kb = 0;
    for (int i = 0; i < 5; ++i) {
        const qint64 before = status_kb("VmRSS:");
        reset_peak();
        last = run_check(big, dictionaries, false);
        growth_kb = qMax(growth_kb, status_kb("VmHWM:") - before);
        load << last.load_ms;
        check << last.check_ms;
        whole << last.load_ms + last.check_ms;
        peer << run_hunspell(text).ms;
    }
    out << QString::asprintf("subtitle %lld bytes, %lld cues, %d words; dictionaries %lld words\n",
                             qlonglong(bytes.size()), qlonglong(big.count()), last.words, qlonglong(last.total));
    out << QString::asprintf("load %.1f ms + check %.1f ms = %.1f ms; hunspell -d pt_PT -l (whole process) %.1f ms\n",
                             median(load), median(check), median(whole), median(peer));
    out << QString::asprintf("peak memory growth %.1f MiB\n", double(growth_kb) / 1024.0);
    out << QString::asprintf("goal load+check <= hunspell: %s; goal growth < 150 MiB: %s\n",
                             median(whole) <= median(peer) ? "met" : "NOT met",
                             growth_kb < 150 * 1024 ? "met" : "NOT met");
    const qint64 before_br = status_kb("VmRSS:");
    reset_peak();
    const CheckRun br = run_check(big, dictionaries, true);
    out << QString::asprintf("with \"br\": dictionaries %lld words, load %.1f ms + check %.1f ms, peak growth %.1f MiB\n",
                             qlonglong(br.total), br.load_ms, br.check_ms,
                             double(status_kb("VmHWM:") - before_br) / 1024.0);
    out.flush();

    // ---- Load time against dictionary size.
    QTemporaryDir parts;
    for (int percent : {25, 50, 100}) {
        const QString folder = partial_folder(parts, percent, percent == 100);
        for (bool with_br : {false, true}) {
            if (with_br && percent != 100)
                continue;
            QVector<double> ms;
            CheckRun r;
            for (int i = 0; i < 5; ++i) {
                r = run_check(big, folder, with_br);
                ms << r.load_ms;
            }
            out << QString::asprintf("load of %9lld words: %.1f ms\n", qlonglong(r.total), median(ms));
        }
    }
    out.flush();

    // ---- Flags per 1000 words, ours against hunspell's, and every disagreement.
    const QStringList samples = {QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/dialogo_europeu.srt"),
                                 QStringLiteral(CORVELO_SOURCE_DIR "/data/samples/dialogo_brasileiro.srt"),
                                 QStringLiteral(CORVELO_SOURCE_DIR "/bench/texto_europeu.srt")};
    for (const QString &path : samples) {
        const LoadedSubtitle sub = open_bytes(read_file(path));
        const CheckRun ours = run_check(sub, dictionaries, false);
        const HunspellRun theirs = run_hunspell(text_lines(sub));
        QSet<QString> ours_lower, theirs_lower;
        for (const QString &w : ours.flagged)
            ours_lower.insert(w.toLower());
        QStringList theirs_distinct;
        for (const QString &w : theirs.flagged)
            if (!theirs_lower.contains(w.toLower())) {
                theirs_lower.insert(w.toLower());
                theirs_distinct << w;
            }
        QStringList only_ours, only_theirs;
        for (const QString &w : ours.flagged)
            if (!theirs_lower.contains(w.toLower()))
                only_ours << w;
        for (const QString &w : theirs_distinct)
            if (!ours_lower.contains(w.toLower()))
                only_theirs << w;
        const double k = ours.words > 0 ? 1000.0 / ours.words : 0;
        out << QString::asprintf("%s: %d words; flagged per 1000 words: ours %.1f, hunspell %.1f\n",
                                 qPrintable(QFileInfo(path).fileName()), ours.words, ours.flagged.size() * k,
                                 theirs_distinct.size() * k);
        out << "  ours only: " << only_ours.join(QStringLiteral(", ")) << "\n";
        out << "  hunspell only: " << only_theirs.join(QStringLiteral(", ")) << "\n";
    }
    return 0;
}
