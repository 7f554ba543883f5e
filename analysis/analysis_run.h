#pragma once

// One analysis of the loaded subtitle: the database search of every subtitle in its three
// search forms, the exception tests, the detectors in their fixed order, then the verdict,
// the post-pass, sorting and merging, and in quiet mode the report. No widget is touched: what
// the window shows reaches it through the hooks (ThAnalisar runs them on the main thread).

#include "analysis/analysis_options.h"
#include "analysis/database_search.h"
#include "analysis/detectors.h"
#include "analysis/error_rows.h"
#include "analysis/search_forms.h"
#include "analysis/verdict.h"
#include "database/error_database.h"
#include "subtitles/loaded_subtitle.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace corvelo {

// The two exception tests of a database match that come with the error database. An empty
// function is a test that never holds.
struct MatchExceptions {
    std::function<bool(const QString &matched)> is_builtin_exception_word;
    // (matched text, T, position of the match in T)
    std::function<bool(const QString &matched, const QString &line, int position)>
        word_has_allowed_context;
};
// The built-in ones.
MatchExceptions default_match_exceptions();

// What the exception tests make of one database match: listed, dropped by one of the word
// tests, or dropped because the words around it allow it (that one is not counted).
enum class MatchFate { Listed, Dropped, AllowedByContext };
// matched: the stored text at the match, "|" read as a blank; erro, sugestao: the entry's;
// message: its reported form; stored: the subtitle text; t: the same with tags blanked;
// position: 1-based, of the match.
MatchFate database_match_fate(const QString &matched, const QString &erro, const QString &sugestao,
                              const QString &message, const QString &stored, const QString &t,
                              int position, const MatchExceptions &exceptions);
// The stored text from the 1-based position, as long as the error text, "|" read as a blank.
QString matched_text(const QString &stored, int position, qsizetype length);

// Everything one run reads. The references must stay valid, and unchanged, until it ends.
struct AnalysisJob {
    const LoadedSubtitle *subtitle = nullptr;
    const ErrorDatabase *database = nullptr;
    ErrorRows *rows = nullptr;
    AnalysisOptions options;            // the snapshot taken when the run was started
    PostPassOptions post_pass_options;  // used when no post_pass hook is given
    MatchExceptions exceptions = default_match_exceptions();
    const DetectorTable *detectors = nullptr;        // null: builtin_detectors()
    std::atomic<bool> *stop = nullptr;               // raised to stop the run (null: never stopped)
    bool quiet_mode = false;             // collect the report's match lines
    QString quiet_report_file;           // quiet mode: where the match lines are saved ("": not saved)
    bool replay_mode = false;            // reexamine_added_only: the listed rows stay
    QString dictionary_verdict_text;     // dictionary mode: the text carrega_dic left
    DictionaryRun *dictionary = nullptr; // dictionary mode: what carrega_dic loaded (the check's)
    QElapsedTimer started;               // analysis_start_tick (started by run_analysis if not)
    // Worker threads for the subtitles: 0 chooses from the machine and the subtitle's length
    // (one for a short subtitle, a replay, dictionary mode or a detector table of the caller's).
    // The rows and the counts are those of one thread whatever the number.
    int threads = 0;
};

enum class RunEnd { Finished, Stopped, Failed };

struct AnalysisResult {
    RunEnd end = RunEnd::Failed;
    Verdict verdict;                 // Finished only
    int verdict_count_a = 0;
    int verdict_count_b = 0;
    int match_count = 0;             // M
    int stopped_at = 0;              // Stopped: the subtitle before which the stop was seen
    QStringList quiet_match_lines;   // quiet mode: one line per database match
    QString failure;                 // Failed: what went wrong
    qint64 elapsed_ms = 0;           // when the run ended
    int row_count = 0;               // rows listed after sorting and merging
    // caption + error count + elapsed time (what lblresultado shows at the end).
    QString final_caption() const;
};

// Called by the run at its synchronous points; each empty hook is skipped (post_pass and
// sort_and_merge then do their core work on the calling thread).
struct AnalysisHooks {
    std::function<void()> rows_cleared;                 // the rows model was emptied
    std::function<void(int subtitle_number)> progress;  // analise_progresso
    std::function<void()> post_pass;                    // detect_other_errors, boxes read now
    std::function<void(const Verdict &)> verdict_ready; // resultado_analise
    std::function<void()> sort_and_merge;               // tratar_lista_erros (+ list refill)
    std::function<void(const AnalysisResult &)> finished; // on_analysis_finished
};

// The run. Never throws: a fault ends it with RunEnd::Failed (no verdict, no post-pass, no
// sorting, no report); a stop with RunEnd::Stopped. The rows found so far stay in job.rows.
AnalysisResult run_analysis(AnalysisJob job, const AnalysisHooks &hooks = {});

// Dictionary mode's run alone: the "Dicionário" box and no other, with the loaded dictionaries,
// over an empty error table. The rows go into `rows` (its subtitle_texts set to the subtitle's).
AnalysisResult run_dictionary_mode(const LoadedSubtitle &subtitle, DictionaryRun &dictionary, ErrorRows &rows);

// One line of the quiet report for a database match.
QString quiet_match_line(const QString &nr_linha, const QString &posicao,
                         const QString &message, const QString &erro, const QString &sugestao);
// program_folder() + the report's file name.
QString quiet_report_path();
// Quiet mode, when the run has ended: the final caption appended as the last line. False with *error.
bool append_quiet_report_caption(const QString &path, const QString &caption,
                                 QString *error = nullptr);

// A whole quiet analysis: the run, then the report (match lines and the final caption) written
// in one piece through a temporary file. The result says Failed, with the reason, when the
// report could not be written.
AnalysisResult run_quiet_analysis(AnalysisJob job, const QString &report_path);

} // namespace corvelo
