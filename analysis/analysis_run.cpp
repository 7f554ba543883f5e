#include "analysis/analysis_run.h"

#include "analysis/cue_ranges.h"
#include "analysis/run_steps.h"
#include "analysis/subtitle_index.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

namespace corvelo {

namespace {

// T with every "." and ":" made " ".
QString without_stops(const QString &t)
{
    QString out = t;
    for (QChar &c : out)
        if (c == u'.' || c == u':')
            c = u' ';
    return out;
}

bool stop_requested(const AnalysisJob &job)
{
    return job.stop && job.stop->load();
}

} // namespace

QString AnalysisResult::final_caption() const
{
    return final_result_caption(verdict.text, row_count, elapsed_ms);
}

namespace {

// One run in its steps: the rows cleared, each subtitle searched and given to the detectors,
// then the end of the run. run_analysis calls them in order and turns a fault into Failed.
class AnalysisRun {
public:
    AnalysisRun(const AnalysisJob &job, const AnalysisHooks &hooks, AnalysisResult &result)
        : job_(checked(job)), hooks_(hooks), result_(result), subtitle_(*job.subtitle),
          database_(*job.database), rows_(*job.rows),
          table_(job.detectors ? *job.detectors : builtin_detectors()), o_(job.options),
          dictionary_mode_(o_.chkDicionario), entries_(database_.error_database),
          search_(dictionary_mode_ ? QVector<TlstLegendas>() : entries_), steps_(detector_steps(o_)),
          database_step_{search_, entries_, reported_, job_.exceptions, job_.quiet_mode},
          index_(subtitle_.subtitle_texts), index_before_(rows_.subtitle_index)
    {
        rows_.subtitle_index = &index_;
        // The reported form of each entry's message (the same at every match).
        reported_.reserve(entries_.size());
        for (const TlstLegendas &e : entries_)
            reported_ << reported_message(e.msg);
    }

    ~AnalysisRun() { rows_.subtitle_index = index_before_; }
    AnalysisRun(const AnalysisRun &) = delete;
    AnalysisRun &operator=(const AnalysisRun &) = delete;

    int subtitle_count() const { return int(subtitle_.subtitle_texts.size()); }

    // The old rows go (not in replay mode); the counters start from nothing.
    void clear_rows()
    {
        rows_.texts_searched = subtitle_.subtitle_texts;
        if (!job_.replay_mode) {
            rows_.rows.clear();
            if (hooks_.rows_cleared)
                hooks_.rows_cleared();
        }
    }

    // Every subtitle in order: the database search, then the detectors. False, with the
    // result saying Stopped, when a stop was asked for before some subtitle.
    bool examine_subtitles()
    {
        const bool own_table = job_.detectors && job_.threads <= 0;
        const bool one_thread = dictionary_mode_ || job_.replay_mode || database_.reexamine_added_only || own_table;
        const int threads = one_thread ? 1 : cue_threads(subtitle_count(), job_.threads);
        if (threads > 1)
            return examine_on_threads(threads);
        MatchTally tally;
        tally.counts = &counts_;
        tally.quiet_lines = &result_.quiet_match_lines;
        for (int j = 1; j <= subtitle_count(); ++j) {
            if (stop_requested(job_)) {
                stopped_before(j);
                return false;
            }
            if (hooks_.progress)
                hooks_.progress(j);
            examine_subtitle(j, rows_, tally);
        }
        return true;
    }

    // The verdict, the post-pass, sorting and merging, the quiet report, then Finished.
    void finish()
    {
        take_counts();
        if (dictionary_mode_)
            result_.verdict = {job_.dictionary_verdict_text, VerdictColour::Blue};
        else
            result_.verdict = verdict_for(counts_);

        if (hooks_.post_pass) {
            hooks_.post_pass();
        } else if (table_.detect_other_errors) {
            PostPassContext pctx{rows_, subtitle_, database_, job_.post_pass_options, job_.threads};
            table_.detect_other_errors(pctx);
        }
        if (hooks_.verdict_ready)
            hooks_.verdict_ready(result_.verdict);
        rows_.error_log.sort();
        if (hooks_.sort_and_merge)
            hooks_.sort_and_merge();
        else
            rows_.tratar_lista_erros();
        counts_.counted_words.clear();

        if (job_.quiet_mode && !job_.quiet_report_file.isEmpty()) {
            QString error;
            if (!save_quiet_report(job_.quiet_report_file, result_.quiet_match_lines, &error))
                throw std::runtime_error(error.toStdString());
        }
        result_.end = RunEnd::Finished;
        result_.row_count = int(rows_.rows.size());
        result_.elapsed_ms = job_.started.elapsed();
        if (hooks_.finished)
            hooks_.finished(result_);
    }

private:
    void stopped_before(int j)
    {
        result_.end = RunEnd::Stopped;
        result_.stopped_at = j;
        take_counts();
    }

    // Subtitle j (1-based): the database search, then the detectors in their fixed order.
    void examine_subtitle(int j, ErrorRows &rows, MatchTally &tally) const
    {
        const QString nr_linha = line_number_text(j, subtitle_.subtitle_count_text);
        const QString &stored = subtitle_.subtitle_texts.at(j - 1);
        const QString t = blank_tags(stored, o_.ignore_curly_tags, o_.ignore_angle_tags);
        const SearchForms forms = build_search_forms(t, subtitle_.subtitle_encoding, !dictionary_mode_);

        DetectorContext ctx{rows, o_, subtitle_, database_, j, nr_linha, stored, t, QString(), job_.dictionary};
        if (dictionary_mode_) {
            if (table_.check_line_against_dictionary)
                table_.check_line_against_dictionary(ctx, forms.cased, stored);
            return;
        }
        database_step_.run(forms, nr_linha, stored, t, rows, tally);
        ctx.tags_blanked_no_stops = without_stops(t);
        run_detectors(ctx);
    }

    // The subtitles in ranges on worker threads, each range joined in order into the run's
    // rows and counts, subtitle by subtitle, with the hooks and the stop test of one thread.
    bool examine_on_threads(int threads)
    {
        // The parts of the index that the detectors of the run read, on the same threads.
        const auto runs = [&](std::size_t step) {
            return std::any_of(steps_.begin(), steps_.end(), [&](const DetectorStep &s) {
                return s.step == step && s.on && table_.steps[step];
            });
        };
        index_.work_out(threads, runs(detector_step::NumerosMisturados), runs(detector_step::ErrosOCR));
        const int count = subtitle_count();
        const int range_size = cue_range_size(count, threads, job_.threads > 0 ? 1 : 64);
        const RangeJoin join{rows_, counts_, result_.quiet_match_lines, entries_, reported_,
                             [this] { return stop_requested(job_); }, hooks_.progress};
        const int stopped_at = examine_in_ranges(
            count, range_size, threads, job_.quiet_mode,
            [this](int j, ErrorRows &rows, MatchTally &tally) { examine_subtitle(j, rows, tally); }, join);
        if (stopped_at)
            stopped_before(stopped_at);
        return stopped_at == 0;
    }

    // A detector step, whether the options run it, and the text it reads: 0 the stored text,
    // 1 T, 2 T without stops.
    struct DetectorStep {
        std::size_t step;
        bool on;
        int text;
    };
    static constexpr std::size_t step_count = 10;

    static const AnalysisJob &checked(const AnalysisJob &job)
    {
        if (!job.subtitle || !job.database || !job.rows)
            throw std::invalid_argument("analysis job without subtitle, database or rows");
        return job;
    }

    static std::array<DetectorStep, step_count> detector_steps(const AnalysisOptions &o)
    {
        return {{
            {detector_step::EspacosEmBranco, o.chkEspacosDesnecessarios, 0},
            {detector_step::PontosFinais, o.chkErrosOCR, 0},
            {detector_step::TraducaoAutomatica, o.chkTraduAuto, 0},
            {detector_step::MaisDeDuasLinhas, o.chkLineDetect, 1},
            {detector_step::ErrosOCR, o.chkErrosOCR, 1},
            {detector_step::EspacosEntreNumeros, o.chkRemoverEspacosEntreNr, 1},
            {detector_step::NumerosMisturados, o.chkNrMisturadosLetras, 1},
            {detector_step::AcentosErrados, o.chkAcentosErrados, 2},
            {detector_step::Apostrofes, o.chkSubstituirPeliculas, 2},
            {detector_step::Percentagens, o.cbErrosPercent, 2},
        }};
    }

    void run_detectors(DetectorContext &ctx) const
    {
        for (const DetectorStep &s : steps_) {
            if (!s.on || !table_.steps[s.step])
                continue;
            const QString &text = s.text == 0   ? ctx.stored_text
                                  : s.text == 1 ? ctx.tags_blanked
                                                : ctx.tags_blanked_no_stops;
            table_.steps[s.step](ctx, text);
        }
    }

    void take_counts()
    {
        result_.verdict_count_a = counts_.a;
        result_.verdict_count_b = counts_.b;
        result_.match_count = counts_.matches;
    }

    const AnalysisJob &job_;
    const AnalysisHooks &hooks_;
    AnalysisResult &result_;
    const LoadedSubtitle &subtitle_;
    const ErrorDatabase &database_;
    ErrorRows &rows_;
    const DetectorTable &table_;
    const AnalysisOptions &o_;
    const bool dictionary_mode_;
    const QVector<TlstLegendas> &entries_;
    const DatabaseSearch search_;
    const std::array<DetectorStep, step_count> steps_;
    QStringList reported_;
    const DatabaseStep database_step_;
    VerdictCounts counts_;
    // What the detectors ask of the whole subtitle, lent to them through rows_ while the run lasts.
    const SubtitleIndex index_;
    const SubtitleIndex *const index_before_;
};

} // namespace

AnalysisResult run_analysis(AnalysisJob job, const AnalysisHooks &hooks)
{
    AnalysisResult result;
    if (!job.started.isValid())
        job.started.start();
    try {
        AnalysisRun run(job, hooks, result);
        run.clear_rows();
        if (!run.examine_subtitles())
            return result;
        run.finish();
        return result;
    } catch (const std::exception &e) {
        result.end = RunEnd::Failed;
        result.failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.end = RunEnd::Failed;
        result.failure = QStringLiteral("unknown exception");
    }
    result.verdict = Verdict();
    return result;
}

AnalysisResult run_dictionary_mode(const LoadedSubtitle &subtitle, DictionaryRun &dictionary, ErrorRows &rows)
{
    ErrorDatabase db;
    rows.subtitle_texts = &subtitle.subtitle_texts;
    AnalysisJob job;
    job.subtitle = &subtitle;
    job.database = &db;
    job.rows = &rows;
    job.options.chkDicionario = true;
    job.dictionary = &dictionary;
    return run_analysis(job);
}

} // namespace corvelo
