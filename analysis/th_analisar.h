#pragma once

// The analysis worker: runs run_analysis on its own thread. Every hook, every listed row and
// the after-run clean-up run on the thread that owns this object (the main thread), through
// blocking calls in which the worker waits; the worker itself never touches a widget.

#include "analysis/analysis_run.h"

#include <QThread>
#include <atomic>
#include <exception>
#include <functional>

namespace corvelo {

class ThAnalisar : public QThread {
    Q_OBJECT
public:
    explicit ThAnalisar(QObject *parent = nullptr);
    // Asks a running worker to stop and waits for it, running its pending calls meanwhile.
    ~ThAnalisar() override;

    // Before start(): the job (its subtitle, database and rows stay untouched by the main
    // thread until after_run) and the hooks, which run on the main thread. An empty post_pass
    // hook runs the table's post-pass there with job.post_pass_options; an empty
    // sort_and_merge sorts and merges job.rows there. job.rows->row_listed is called on the
    // main thread too, for rows found on the worker. job.stop (the worker's own flag when
    // null) is raised when this object is freed during a run and lowered after every run.
    void set_job(AnalysisJob job, AnalysisHooks hooks);

    // analysis_after_run_cleanup: on the main thread after every run, whether it finished, was
    // stopped or ended by a fault (result().end tells which), once the worker has ended
    // (isRunning() is false by then). Freeing the object runs it too when it is still due.
    std::function<void(const AnalysisResult &)> after_run;

    // The result of the last run (read after after_run or after the thread finished).
    const AnalysisResult &result() const { return result_; }

protected:
    void run() override;

private:
    // Runs f on the owner's thread and waits; a fault inside f is raised again here.
    void on_main_thread(const std::function<void()> &f);
    void deliver_after_run();

    AnalysisJob job_;
    AnalysisHooks hooks_;
    AnalysisResult result_;
    std::atomic<bool> after_run_due_{false};
    std::atomic<bool> own_stop_{false}; // the stop flag of a job that brings none
};

} // namespace corvelo
