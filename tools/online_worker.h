#pragma once

// A one-shot worker for a request that must not hold up the window: its work runs once on a
// thread of its own, then its delivery runs on the owner's (main) thread while the worker
// waits for it (a blocking queued call), and the thread ends.
//
// The owner keeps the OnlineWorker as a member. Destroying it (the owner closing while a
// request is under way) asks the work to stop through the cancel flag, drops a delivery that
// has not run yet without running it, and joins the thread: nothing of the owner is touched
// after it is gone, and the owner's thread never waits on a worker blocked in a call to it.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace corvelo {

class OnlineWorker {
public:
    // Runs on the worker thread; `cancel` is set when the owner goes away.
    using Work = std::function<QString(const std::atomic_bool &cancel)>;
    // Runs on the thread that called start(), with the work's result.
    using Delivery = std::function<void(const QString &result)>;

    OnlineWorker();
    ~OnlineWorker();
    OnlineWorker(const OnlineWorker &) = delete;
    OnlineWorker &operator=(const OnlineWorker &) = delete;

    // Starts the work; false (nothing started) while an earlier one is still running.
    bool start(Work work, Delivery delivery);
    // The work or its delivery has not ended yet.
    bool running() const;
    // Blocks until the thread has ended (tests; never while a delivery may be pending).
    void wait_finished();

private:
    void stop_and_join();

    std::unique_ptr<QObject> relay_; // receives the delivery on the owner's thread
    std::unique_ptr<QObject> bridge_; // emits the delivery from the worker thread
    QThread *thread_ = nullptr;
    std::shared_ptr<std::atomic_bool> cancel_;
    bool delivered_ = false; // the delivery has run (main thread only)
};

} // namespace corvelo
