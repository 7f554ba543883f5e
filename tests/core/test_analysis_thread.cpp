// ThAnalisar: the run on a worker thread, every hook and every listed row on the main thread,
// the after-run clean-up after a finished, stopped or failed run, and no hang when the worker
// is freed while it runs.
#include "analysis/th_analisar.h"
#include "database/database_texts.h"
#include "foundation/fixed_text.h"

#include <QtTest>

using namespace corvelo;

namespace {

// Fixture builds a subtitle of count texts, each "voce disse N", and a database with one entry
// whose error is "voce". job() hands the run pointers to these members, so the fixture must
// outlive the run and must not be copied while a run uses it.
struct Fixture {
    LoadedSubtitle subtitle;
    ErrorDatabase database;
    ErrorRows rows;
    DetectorTable table;

    explicit Fixture(int count)
    {
        for (int i = 1; i <= count; ++i)
            subtitle.subtitle_texts << QStringLiteral("voce disse %1").arg(i);
        subtitle.subtitle_count_text = QString::number(count);
        subtitle.subtitle_encoding = TextEncoding::Ansi;
        database.error_database = {{QStringLiteral("tu"), to_qstring(texts::brazilian_words_message),
                                    QStringLiteral("voce")}};
        database.error_database_count = 1;
        // The rows read the subtitle texts through this pointer. It points into this object, so a
        // copied Fixture would still point at the original's texts.
        rows.subtitle_texts = &subtitle.subtitle_texts;
    }
    AnalysisJob job()
    {
        AnalysisJob j;
        j.subtitle = &subtitle;
        j.database = &database;
        j.rows = &rows;
        j.detectors = &table;
        j.exceptions = {};
        return j;
    }
};

} // namespace

class TestAnalysisThread : public QObject {
    Q_OBJECT
private slots:

    void hooks_and_rows_run_on_the_main_thread()
    {
        Fixture f(30);
        QThread *main = QThread::currentThread();
        int off_main = 0, listed = 0, progress = 0, post_pass = 0, worker_steps = 0;
        // check counts every hook call made off the main thread, and the test then requires that
        // count to stay zero.
        auto check = [&] { if (QThread::currentThread() != main) ++off_main; };
        f.rows.row_listed = [&](const Tlinhas_erro &) { check(); ++listed; };
        // This detector step is the one callback expected on the worker, so it counts worker calls
        // instead of failing. With chkLineDetect set, 30 subtitles give 30 calls.
        f.table.steps[detector_step::MaisDeDuasLinhas] = [&](DetectorContext &, const QString &) {
            if (QThread::currentThread() != main)
                ++worker_steps;
        };
        f.table.detect_other_errors = [&](PostPassContext &) { check(); ++post_pass; };
        AnalysisJob job = f.job();
        job.options.chkLineDetect = true;
        AnalysisHooks hooks;
        hooks.progress = [&](int) { check(); ++progress; };
        hooks.verdict_ready = [&](const Verdict &) { check(); };
        // The sort hook calls tratar_lista_erros on the rows itself, so the rows are sorted and
        // merged on the main thread.
        hooks.sort_and_merge = [&] { check(); f.rows.tratar_lista_erros(); };
        hooks.finished = [&](const AnalysisResult &) { check(); };
        bool after = false;
        RunEnd end = RunEnd::Failed;
        ThAnalisar th;
        bool ended_first = false;
        th.after_run = [&](const AnalysisResult &r) {
            check();
            after = true;
            end = r.end;
            // isRunning() being false inside after_run shows that the clean-up runs only after the
            // worker thread has ended.
            ended_first = !th.isRunning();
        };
        th.set_job(job, hooks);
        th.start();
        // QTRY_VERIFY_WITH_TIMEOUT processes events while it polls, so the hooks queued to the
        // main thread get to run.
        QTRY_VERIFY_WITH_TIMEOUT(after, 20000);
        QVERIFY(th.wait(20000));
        QCOMPARE(off_main, 0);
        QVERIFY(ended_first); // the clean-up comes once the worker has ended
        QCOMPARE(worker_steps, 30); // the detectors themselves run on the worker
        QCOMPARE(listed, 30);
        QCOMPARE(progress, 30);
        QCOMPARE(post_pass, 1);
        QCOMPARE(end, RunEnd::Finished);
        QCOMPARE(th.result().row_count, 30);
        QVERIFY(static_cast<bool>(f.rows.row_listed)); // the window's hook is given back
    }

    void stop_ends_the_run_and_is_cleared_afterwards()
    {
        Fixture f(200);
        std::atomic<bool> stop{false};
        AnalysisJob job = f.job();
        job.stop = &stop;
        AnalysisHooks hooks;
        // The flag is set when progress reports 10. The test then expects stopped_at 11 and 10
        // listed rows.
        hooks.progress = [&](int j) { if (j == 10) stop = true; };
        bool after = false;
        ThAnalisar th;
        th.after_run = [&](const AnalysisResult &r) {
            after = true;
            QCOMPARE(r.end, RunEnd::Stopped);
        };
        th.set_job(job, hooks);
        th.start();
        QTRY_VERIFY_WITH_TIMEOUT(after, 20000);
        QVERIFY(th.wait(20000));
        QCOMPARE(th.result().stopped_at, 11);
        QCOMPARE(f.rows.rows.size(), 10);
        // The stop flag must be reset to false once the run ends.
        QVERIFY(!stop);
    }

    // A fault in the post-pass, which runs on the main thread, ends the run like any other.
    void fault_on_the_main_thread_ends_the_run()
    {
        Fixture f(5);
        // The exception's message is expected in result().failure, and the finished hook must
        // never be called.
        f.table.detect_other_errors = [](PostPassContext &) { throw std::runtime_error("post-pass fault"); };
        bool finished = false, after = false;
        AnalysisHooks hooks;
        hooks.finished = [&](const AnalysisResult &) { finished = true; };
        ThAnalisar th;
        th.after_run = [&](const AnalysisResult &) { after = true; };
        th.set_job(f.job(), hooks);
        th.start();
        QTRY_VERIFY_WITH_TIMEOUT(after, 20000);
        QVERIFY(th.wait(20000));
        QCOMPARE(th.result().end, RunEnd::Failed);
        QCOMPARE(th.result().failure, QStringLiteral("post-pass fault"));
        QVERIFY(!finished);
    }

    // Freeing the worker while it waits in a blocking call neither hangs nor loses the
    // clean-up.
    void freeing_a_running_worker_does_not_hang()
    {
        // 100000 subtitles keep the worker busy past the 50 ms wait, so the delete lands while it
        // runs.
        Fixture f(100000);
        bool after = false;
        AnalysisHooks hooks;
        hooks.progress = [](int) {};
        auto *th = new ThAnalisar;
        th->after_run = [&](const AnalysisResult &r) {
            after = true;
            QCOMPARE(r.end, RunEnd::Stopped);
        };
        th->set_job(f.job(), hooks);
        th->start();
        QTest::qWait(50);
        // The destructor has to stop the run and deliver after_run with RunEnd::Stopped before it
        // returns, since `after` is checked on the very next line.
        delete th;
        QVERIFY(after);
    }
};

QTEST_GUILESS_MAIN(TestAnalysisThread)
#include "test_analysis_thread.moc"
