#pragma once

// What every benchmark program shares: repeated timings and their median, the real-text
// subtitles that bench/run.sh prepares, the machine load, and the result lines that
// bench/run.sh collects into its table. A result line is
//   @result<TAB>benchmark<TAB>figure<TAB>median<TAB>spread<TAB>goal<TAB>met<TAB>load
// with "met", "NOT met" or "-" (no goal) in the met field; anything else a benchmark prints
// is for the reader.

#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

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

// A subtitle opened from its bytes through the program's own reader (no size limit).
inline corvelo::LoadedSubtitle open_bytes(const QByteArray &bytes)
{
    corvelo::LoadedSubtitle sub;
    corvelo::OpenContext ctx;
    ctx.show_messages = false;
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

} // namespace bench
