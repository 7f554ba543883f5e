#pragma once

// The steps of one analysis run that run_analysis (analysis_run.cpp) takes from files of their
// own: the database step of one subtitle and where its matches are counted, the subtitles
// examined in ranges on worker threads and joined in order, and the quiet report's file.

#include "analysis/analysis_run.h"
#include "analysis/database_search.h"
#include "analysis/error_rows.h"
#include "analysis/verdict.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace corvelo {

// Where the database matches of subtitles are counted: into the run's counts at once (one
// thread), or kept for the join.
struct MatchTally {
    VerdictCounts *counts = nullptr;
    QVector<int> counted;                 // counts null: the entries that count, in order
    int matches = 0;                      // counts null: every match
    QStringList *quiet_lines = nullptr;   // quiet mode's match lines
    QVector<DatabaseMatch> found;
    DatabaseSearch::Scratch scratch;
};

// What the database step of every subtitle of a run reads.
struct DatabaseStep {
    const DatabaseSearch &search;
    const QVector<TlstLegendas> &entries;
    const QStringList &reported; // each entry's message in its reported form
    const MatchExceptions &exceptions;
    bool quiet_mode;

    // Every database match of the subtitle: listed unless an exception test drops it, and
    // counted towards the verdict.
    void run(const SearchForms &forms, const QString &nr_linha, const QString &stored, const QString &t,
             ErrorRows &rows, MatchTally &tally) const;
};

// Where the ranges' findings are joined, subtitle by subtitle, as one thread makes them.
struct RangeJoin {
    ErrorRows &rows;
    VerdictCounts &counts;
    QStringList &quiet_lines;
    const QVector<TlstLegendas> &entries;
    const QStringList &reported;
    std::function<bool()> stop_requested;
    std::function<void(int subtitle_number)> progress; // may be empty
};

// Subtitles 1 .. count, examined by examine(subtitle, rows, tally) in ranges of `range_size`
// on `threads` worker threads, each range in rows with the drop rules of `join.rows`; the
// findings joined into `join` in order. 0 when every subtitle was joined, else the subtitle
// before which a stop was seen; a fault of `examine` is thrown again once the findings of the
// subtitles before it are joined.
int examine_in_ranges(int count, int range_size, int threads, bool quiet_mode,
                      const std::function<void(int, ErrorRows &, MatchTally &)> &examine, const RangeJoin &join);

// The match lines saved as a new file (ANSI, CR LF). False with *error on failure.
bool save_quiet_report(const QString &path, const QStringList &lines, QString *error);

} // namespace corvelo
