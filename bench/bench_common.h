#pragma once

// What every benchmark program shares: repeated timings and their median, whole processes
// run and timed (clock, processor time, peak memory), two of them paired (A B A B, the ratio
// taken pair by pair), the real-text subtitles that bench/run.sh prepares, the machine load,
// and the result lines that bench/run.sh collects into its table. A result line is
//   @result<TAB>benchmark<TAB>figure<TAB>median<TAB>spread<TAB>goal<TAB>met<TAB>load
// with "met", "NOT met" or "-" (no goal) in the met field; anything else a benchmark prints
// is for the reader.

#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string_view>
#include <vector>

extern char **environ;

namespace bench {

struct Stats {
    double median = 0, low = 0, high = 0, q1 = 0, q3 = 0;
    int runs = 0;

    // The middle half of the runs is more than a fifth of the median wide.
    bool wide() const { return median > 0 && (q3 - q1) > 0.2 * median; }
};

inline Stats stats_of(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::size_t(q * double(v.size() - 1) + 0.5)]; };
    s.median = at(0.5);
    s.q1 = at(0.25);
    s.q3 = at(0.75);
    s.low = v.front();
    s.high = v.back();
    s.runs = int(v.size());
    return s;
}

// Runs `once` (which returns one timing) at least `min_runs` times, and on while the spread
// stays wide, up to `max_runs` times.
inline std::vector<double> repeat(const std::function<double()> &once, int min_runs = 11, int max_runs = 41)
{
    std::vector<double> v;
    while (int(v.size()) < min_runs || (int(v.size()) < max_runs && stats_of(v).wide()))
        v.push_back(once());
    return v;
}

// "4.2 on 8 cores": the one-minute load average of the machine now.
inline QString machine_load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    QString load = QStringLiteral("?");
    if (f.open(QIODevice::ReadOnly))
        load = QString::fromLatin1(f.readAll()).section(u' ', 0, 0);
    return QStringLiteral("%1 on %2 cores").arg(load).arg(QThread::idealThreadCount());
}

// The processor time of the calling thread, in milliseconds: unlike the time on the clock, it
// leaves out the waits for a processor that a busy machine imposes.
inline double thread_cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1) + QStringLiteral(" ms");
}

inline QString spread_text(const Stats &s, const QString &unit = QStringLiteral("ms"))
{
    return QStringLiteral("%1-%2 %3, %4 runs%5")
        .arg(s.low, 0, 'f', 1)
        .arg(s.high, 0, 'f', 1)
        .arg(unit)
        .arg(s.runs)
        .arg(s.wide() ? QStringLiteral(", WIDE") : QString());
}

enum class Goal { none, met, missed };

inline Goal goal_if(bool met)
{
    return met ? Goal::met : Goal::missed;
}

inline void result(const char *benchmark, const QString &figure, const QString &value, const QString &spread,
                   const QString &goal, Goal met)
{
    const char *verdict = met == Goal::none ? "-" : met == Goal::met ? "met" : "NOT met";
    std::printf("@result\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", benchmark, qPrintable(figure), qPrintable(value),
                qPrintable(spread.isEmpty() ? QStringLiteral("-") : spread),
                qPrintable(goal.isEmpty() ? QStringLiteral("-") : goal), verdict, qPrintable(machine_load()));
    std::fflush(stdout);
}

// A timing in milliseconds: median and spread.
inline void timing(const char *benchmark, const QString &figure, const Stats &s, const QString &goal = {},
                   Goal met = Goal::none)
{
    result(benchmark, figure, ms(s.median), spread_text(s), goal, met);
}

// The real-text subtitle of about `kb` KB that bench/run.sh wrote (text of installed Debian
// packages, made at run time and never kept), or an empty path when there is none.
inline QString real_text_subtitle(int kb)
{
    const QByteArray dir = qgetenv("CORVELO_BENCH_TEXTS");
    if (dir.isEmpty())
        return {};
    const QString path = QString::fromLocal8Bit(dir) + QStringLiteral("/real_%1k.srt").arg(kb);
    return QFile::exists(path) ? path : QString();
}

inline QByteArray read_file(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return f.readAll();
}

// A subtitle opened from its bytes through the program's own reader (no size limit), in
// advanced mode when asked.
inline corvelo::LoadedSubtitle open_bytes(const QByteArray &bytes, bool advanced_mode = false)
{
    corvelo::LoadedSubtitle sub;
    corvelo::OpenContext ctx;
    ctx.show_messages = false;
    ctx.advanced_mode = advanced_mode;
    const corvelo::OpenOutcome out = corvelo::open_subtitle_bytes(bytes, QStringLiteral("srt"), sub, ctx);
    if (!out.opened()) {
        std::fprintf(stderr, "cannot open the subtitle: %s\n", qPrintable(out.message));
        std::exit(1);
    }
    return sub;
}

inline QString srt_time(int ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// One SubRip cue of lines joined by "|".
inline QByteArray srt_cue(int n, const QString &text)
{
    QString cue = QString::number(n) + QStringLiteral("\r\n") + srt_time(n * 2500) + QStringLiteral(" --> ")
                  + srt_time(n * 2500 + 2000) + QStringLiteral("\r\n") + QString(text).replace(u'|', QStringLiteral("\r\n"))
                  + QStringLiteral("\r\n\r\n");
    return cue.toUtf8();
}

// ---- Whole processes ----

// A program to run: its arguments (the first is the program, looked up in PATH), a file for
// its standard input (none: /dev/null), variables added to the environment ("NAME=value") and
// the highest exit status that is no failure (grep's 1: no line matched).
struct Command {
    QStringList argv;
    QString input;
    QStringList env;
    int highest_success = 0;
};

// One finished run: time on the clock, processor time (user and system), peak resident memory
// and what it wrote on its standard output.
struct ProcessRun {
    double wall_ms = 0, cpu_ms = 0, peak_mib = 0;
    QByteArray output;

    // The value of a line "@figure NAME VALUE" that the process printed (a figure it measured
    // inside itself, such as the time of a first call), or -1.
    double figure(const char *name) const
    {
        const QByteArray key = QByteArray("@figure ") + name + ' ';
        for (const QByteArray &line : output.split('\n'))
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().toDouble();
        return -1;
    }
};

// Runs the command to its end; a command that cannot start or that fails ends the benchmark.
inline ProcessRun run_process(const Command &c)
{
    std::vector<QByteArray> args, envs;
    for (const QString &a : c.argv)
        args.push_back(a.toLocal8Bit());
    for (char **e = environ; *e; ++e)
        envs.emplace_back(*e);
    for (const QString &e : c.env)
        envs.push_back(e.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray &e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    char out_name[] = "/tmp/corvelo-bench-XXXXXX";
    const int out_fd = mkstemp(out_name);
    if (out_fd < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    unlink(out_name);
    const QByteArray input = c.input.isEmpty() ? QByteArray("/dev/null") : c.input.toLocal8Bit();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, input.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
    if (qEnvironmentVariableIsEmpty("CORVELO_BENCH_VERBOSE"))
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);

    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (err != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage ru{};
    while (wait4(pid, &status, 0, &ru) < 0) {
    }
    clock_gettime(CLOCK_MONOTONIC, &t1);

    ProcessRun r;
    r.wall_ms = double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
    r.cpu_ms = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
               + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    r.peak_mib = double(ru.ru_maxrss) / 1024.0;
    lseek(out_fd, 0, SEEK_SET);
    char buf[65536];
    for (ssize_t n; (n = read(out_fd, buf, sizeof buf)) > 0;)
        r.output.append(buf, n);
    close(out_fd);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > c.highest_success) {
        std::fprintf(stderr, "a run failed (status %d): %s\n", status, qPrintable(c.argv.join(u' ')));
        std::exit(1);
    }
    return r;
}

// This benchmark program run again as a child process with `args` (see child_args): the way
// to measure a first call in a fresh process.
inline Command self_command(const QStringList &args)
{
    Command c;
    c.argv << QFile::symLinkTarget(QStringLiteral("/proc/self/exe")) << QStringLiteral("--child") << args;
    return c;
}

// The arguments after "--child" when this process is such a child, else an empty list.
inline QStringList child_args(int argc, char **argv)
{
    QStringList a;
    if (argc >= 2 && std::string_view(argv[1]) == "--child")
        for (int i = 2; i < argc; ++i)
            a << QString::fromLocal8Bit(argv[i]);
    return a;
}

// What a child tells its parent: a line "@figure NAME VALUE".
inline void figure(const char *name, double value)
{
    std::printf("@figure %s %.6f\n", name, value);
    std::fflush(stdout);
}

// The clock in milliseconds since some fixed point (the same in every process of the machine).
inline double monotonic_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// ---- Pairs ----

// Two measurements taken alternately, A B A B, and A/B pair by pair.
struct PairedStats {
    Stats a, b, ratio;
    std::vector<double> a_values, b_values;
};

// At least `min_pairs` pairs, and on while the ratios spread wide, up to `max_pairs`. The
// first pair is a warm-up of the disk cache and is not counted.
inline PairedStats paired(const std::function<double()> &a, const std::function<double()> &b, int min_pairs = 11,
                          int max_pairs = 21)
{
    PairedStats p;
    std::vector<double> ratios;
    a();
    b();
    while (int(ratios.size()) < min_pairs || (int(ratios.size()) < max_pairs && stats_of(ratios).wide())) {
        const double x = a(), y = b();
        p.a_values.push_back(x);
        p.b_values.push_back(y);
        ratios.push_back(y != 0 ? x / y : 0);
    }
    p.a = stats_of(p.a_values);
    p.b = stats_of(p.b_values);
    p.ratio = stats_of(ratios);
    return p;
}

// Which figure of a run is compared.
using Measure = std::function<double(const ProcessRun &)>;
inline double wall(const ProcessRun &r) { return r.wall_ms; }
inline double cpu(const ProcessRun &r) { return r.cpu_ms; }
inline double peak(const ProcessRun &r) { return r.peak_mib; }
// A figure the process measured itself (see figure()).
inline Measure reported(const char *name)
{
    return [name](const ProcessRun &r) {
        const double v = r.figure(name);
        if (v < 0) {
            std::fprintf(stderr, "the run printed no figure %s\n", name);
            std::exit(1);
        }
        return v;
    };
}

// Two whole processes paired on one measure.
inline PairedStats paired_processes(const Command &a, const Command &b, const Measure &m = wall, int min_pairs = 11,
                                    int max_pairs = 21)
{
    return paired([&] { return m(run_process(a)); }, [&] { return m(run_process(b)); }, min_pairs, max_pairs);
}

inline QString ratio_text(double r)
{
    return QString::number(r, 'f', 2) + QStringLiteral(" x");
}

// "0.31-0.40 x, 11 pairs[, WIDE]".
inline QString ratio_spread(const Stats &s)
{
    return QStringLiteral("%1-%2 x, %3 pairs%4")
        .arg(s.low, 0, 'f', 2)
        .arg(s.high, 0, 'f', 2)
        .arg(s.runs)
        .arg(s.wide() ? QStringLiteral(", WIDE") : QString());
}

// The rows of a pair: A's median, B's median (each with its spread; `unit` "ms" or "MiB") and
// the ratio A/B with its goal (`limit` <= 0: no goal; the goal is "at most limit").
inline void paired_rows(const char *benchmark, const QString &label_a, const QString &label_b,
                        const QString &label_ratio, const PairedStats &p, double limit, const QString &unit = QStringLiteral("ms"))
{
    const auto value = [&](double v) {
        return unit == QStringLiteral("ms") ? ms(v) : QString::number(v, 'f', 1) + u' ' + unit;
    };
    if (!label_a.isEmpty())
        result(benchmark, label_a, value(p.a.median), spread_text(p.a, unit), {}, Goal::none);
    if (!label_b.isEmpty())
        result(benchmark, label_b, value(p.b.median), spread_text(p.b, unit), {}, Goal::none);
    result(benchmark, label_ratio, ratio_text(p.ratio.median), ratio_spread(p.ratio),
           limit > 0 ? QStringLiteral("<= %1 x").arg(limit) : QString(),
           limit > 0 ? goal_if(p.ratio.median <= limit) : Goal::none);
}

// The real-text sizes that bench/run.sh writes, in KB (each twice the one before but the first).
inline const std::vector<int> &real_text_sizes()
{
    static const std::vector<int> sizes{250, 500, 1024, 2048, 4096};
    return sizes;
}

inline QString size_label(int kb)
{
    return kb < 1024 ? QStringLiteral("%1 KB").arg(kb) : QStringLiteral("%1 MB").arg(kb / 1024);
}

} // namespace bench
