#include "tools/online_worker.h"

#include <QThread>

namespace corvelo {

namespace {

// Emits the work's result from the worker thread.
class ResultBridge : public QObject {
    Q_OBJECT
signals:
    void deliver(const QString &result);
};

} // namespace

OnlineWorker::OnlineWorker() = default;

OnlineWorker::~OnlineWorker()
{
    stop_and_join();
}

bool OnlineWorker::running() const
{
    return thread_ && relay_ && !delivered_;
}

bool OnlineWorker::start(Work work, Delivery delivery)
{
    if (running())
        return false;
    // A worker whose delivery has run is only returning: join it first.
    stop_and_join();

    cancel_ = std::make_shared<std::atomic_bool>(false);
    relay_ = std::make_unique<QObject>();
    auto *bridge = new ResultBridge;
    bridge_.reset(bridge);
    delivered_ = false;
    QObject::connect(bridge, &ResultBridge::deliver, relay_.get(),
                     [this, delivery = std::move(delivery)](const QString &result) {
                         delivery(result);
                         delivered_ = true;
                     },
                     Qt::BlockingQueuedConnection);
    thread_ = QThread::create([work = std::move(work), cancel = cancel_, bridge] {
        QString result;
        try {
            result = work(*cancel);
        } catch (...) {
            // The work's own failures are its answer; anything else ends it quietly.
        }
        if (!cancel->load())
            emit bridge->deliver(result);
    });
    thread_->start();
    return true;
}

void OnlineWorker::wait_finished()
{
    if (thread_)
        thread_->wait();
}

void OnlineWorker::stop_and_join()
{
    if (!thread_)
        return;
    cancel_->store(true);
    // Gone first: its pending delivery is dropped and the worker is released from its call.
    relay_.reset();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    bridge_.reset();
}

} // namespace corvelo

#include "online_worker.moc"
