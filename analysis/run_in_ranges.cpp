/*
 * Examines subtitles 1..count in ranges on worker threads, each range into a RangeFindings of its
 * own, and joins them into the run's rows, counts and quiet lines in subtitle order. After each
 * subtitle a worker records how far its rows, counted entries, quiet lines and matches had come.
 * The join replays those marks one subtitle at a time, so stop checks and progress fall between
 * subtitles. A range's fault or stop takes effect only after the subtitles before it are joined.
 */
#include "analysis/run_steps.h"

#include "analysis/cue_ranges.h"

#include <exception>
#include <vector>

namespace corvelo {

namespace {

// What a worker leaves of a range of subtitles for the join.
struct RangeFindings {
    // How far the findings had come after a subtitle.
    struct Ends {
        qsizetype rows, counted, quiet_lines;
        int matches;
    };
    ErrorRows rows;           // the range's rows, one log line each
    MatchTally tally;
    QStringList quiet_lines;
    QVector<Ends> ends;       // after each subtitle examined (and the one that threw)
    int stopped_at = 0;       // the subtitle before which a stop was seen
    std::exception_ptr fault; // what the subtitle after the examined ones threw
};

} // namespace

int examine_in_ranges(int count, int range_size, int threads, bool quiet_mode,
                      const std::function<void(int, ErrorRows &, MatchTally &)> &examine, const RangeJoin &join)
{
    // Rounded up: count 10 with range_size 4 gives 3 ranges, subtitles 1-4, 5-8 and 9-10.
    std::vector<RangeFindings> ranges(size_t((count + range_size - 1) / range_size));
    auto examine_range = [&](int index, int first, int end) {
        RangeFindings &r = ranges[size_t(index)];
        r.rows = join.rows.with_drop_rules();
        if (quiet_mode)
            r.tally.quiet_lines = &r.quiet_lines;
        for (int j = first + 1; j <= end; ++j) {
            if (join.stop_requested()) {
                r.stopped_at = j;
                return;
            }
            try {
                examine(j, r.rows, r.tally);
            } catch (...) {
                r.fault = std::current_exception();
            }
            // A mark is appended for the subtitle that threw too, so whatever it had listed before
            // the throw is still joined ahead of the rethrow.
            r.ends.append({r.rows.rows.size(), r.tally.counted.size(), r.quiet_lines.size(), r.tally.matches});
            if (r.fault)
                return;
        }
    };
    int stopped_before = 0;
    auto join_range = [&](int index) {
        RangeFindings &r = ranges[size_t(index)];
        const int first = index * range_size + 1;
        // Each subtitle's share is the stretch between the previous mark and its own, starting
        // from zero.
        RangeFindings::Ends from{0, 0, 0, 0};
        for (qsizetype k = 0; k < r.ends.size(); ++k) {
            const int j = first + int(k);
            if (join.stop_requested()) {
                stopped_before = j;
                return false;
            }
            if (join.progress)
                join.progress(j);
            const RangeFindings::Ends &to = r.ends.at(k);
            join.rows.append_listed(r.rows, from.rows, to.rows);
            for (qsizetype i = from.counted; i < to.counted; ++i) {
                const int entry = r.tally.counted.at(i);
                join.counts.contar_palavras(join.entries.at(entry).erro, join.reported.at(entry));
            }
            join.counts.matches += to.matches - from.matches;
            join.quiet_lines << r.quiet_lines.mid(from.quiet_lines, to.quiet_lines - from.quiet_lines);
            from = to;
        }
        const std::exception_ptr fault = r.fault;
        const int stopped_at = r.stopped_at;
        // The joined range's findings are released before any rethrow or return.
        r = RangeFindings();
        if (fault)
            std::rethrow_exception(fault);
        // Nonzero when the worker saw a stop before that subtitle; returning false ends the join
        // there.
        if (stopped_at) {
            stopped_before = stopped_at;
            return false;
        }
        return true;
    };
    for_cue_ranges(count, range_size, threads, examine_range, join_range);
    return stopped_before;
}

} // namespace corvelo
