/*
 * Runs one analysis on a worker thread and sends every hook, listed row and post-pass back to the
 * owning thread through blocking calls that pass on any exception. set_job stores the job and
 * hooks before start(). run() wraps each hook so it runs on the owner, calls run_analysis and
 * marks the after-run step as due. deliver_after_run runs that step once, either from the queued
 * finished signal or from the destructor, then lowers the stop flag for the next run.
 */
#include "analysis/th_analisar.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace corvelo {

ThAnalisar::ThAnalisar(QObject *parent) : QThread(parent)
{
    // The stop pointer always points somewhere, so the destructor can raise it even when no job
    // was set.
    job_.stop = &own_stop_;
    // Queued, so deliver_after_run runs on the owner's thread after the thread has ended, not on
    // the worker.
    connect(this, &QThread::finished, this, &ThAnalisar::deliver_after_run, Qt::QueuedConnection);
}

ThAnalisar::~ThAnalisar()
{
    if (isRunning()) {
        *job_.stop = true;
        // The worker may be waiting in a blocking call into this thread: keep serving them.
        while (!wait(10))
            QCoreApplication::sendPostedEvents(this);
    }
    // Covers a run that ended before the queued finished call arrived.
    deliver_after_run();
}

void ThAnalisar::deliver_after_run()
{
    // Guards against a second delivery when both the destructor and the finished signal reach this
    // point.
    if (!after_run_due_)
        return;
    // The worker has left run(): its last step is only the thread's own ending.
    wait();
    after_run_due_ = false;
    *job_.stop = false;
    if (after_run)
        after_run(result_);
}

void ThAnalisar::set_job(AnalysisJob job, AnalysisHooks hooks)
{
    job_ = std::move(job);
    if (!job_.stop)
        job_.stop = &own_stop_;
    hooks_ = std::move(hooks);
    after_run_due_ = false;
}

void ThAnalisar::on_main_thread(const std::function<void()> &f)
{
    // A blocking queued call made from the owner's own thread would wait on itself forever, so f
    // runs here directly.
    if (QThread::currentThread() == thread()) {
        f();
        return;
    }
    std::exception_ptr fault;
    QMetaObject::invokeMethod(
        this,
        [&] {
            try {
                f();
            } catch (...) {
                // The exception is carried back across threads and raised again in the worker
                // after the call returns.
                fault = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (fault)
        std::rethrow_exception(fault);
}

void ThAnalisar::run()
{
    AnalysisJob job = job_;
    const AnalysisHooks &h = hooks_;
    ErrorRows *rows = job.rows;
    // The caller's callback is kept so it can be put back after the run; meanwhile rows found on
    // the worker reach it through on_main_thread.
    const std::function<void(const Tlinhas_erro &)> listed = rows ? rows->row_listed : nullptr;
    if (rows && listed)
        rows->row_listed = [this, listed](const Tlinhas_erro &row) {
            on_main_thread([&] { listed(row); });
        };

    AnalysisHooks w;
    if (h.rows_cleared)
        w.rows_cleared = [this, &h] { on_main_thread(h.rows_cleared); };
    if (h.progress)
        w.progress = [this, &h](int n) { on_main_thread([&] { h.progress(n); }); };
    // job is captured by value because the lambda outlives this scope's locals for as long as
    // run_analysis holds w.
    w.post_pass = [this, &h, job] {
        on_main_thread([&] {
            if (h.post_pass) {
                h.post_pass();
                return;
            }
            // Without a table in the job, the built-in detector table supplies the post-pass.
            const DetectorTable &table = job.detectors ? *job.detectors : builtin_detectors();
            if (table.detect_other_errors && job.rows && job.subtitle && job.database) {
                PostPassContext ctx{*job.rows, *job.subtitle, *job.database, job.post_pass_options};
                table.detect_other_errors(ctx);
            }
        });
    };
    if (h.verdict_ready)
        w.verdict_ready = [this, &h](const Verdict &v) { on_main_thread([&] { h.verdict_ready(v); }); };
    w.sort_and_merge = [this, &h, rows] {
        on_main_thread([&] {
            if (h.sort_and_merge)
                h.sort_and_merge();
            else if (rows)
                rows->tratar_lista_erros();
        });
    };
    if (h.finished)
        w.finished = [this, &h](const AnalysisResult &r) { on_main_thread([&] { h.finished(r); }); };

    result_ = run_analysis(job, w);

    // Puts back the callback set by the caller, so the rows no longer route through this object.
    if (rows && listed)
        rows->row_listed = listed;
    // The after-run clean-up follows on the main thread once the thread has ended.
    after_run_due_ = true;
}

} // namespace corvelo
