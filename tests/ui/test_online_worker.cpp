// The one-shot worker: its delivery runs on the owner's thread, one run at a time, and the
// owner going away never waits on a worker blocked in its call.
#include "tools/online_worker.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

using namespace corvelo;

class TestOnlineWorker : public QObject {
    Q_OBJECT
private slots:
    void the_delivery_runs_on_the_owners_thread()
    {
        OnlineWorker worker;
        QThread *work_thread = nullptr;
        QThread *delivery_thread = nullptr;
        QString got;
        QVERIFY(worker.start(
            [&](const std::atomic_bool &) {
                work_thread = QThread::currentThread();
                return QStringLiteral("feito");
            },
            [&](const QString &r) {
                delivery_thread = QThread::currentThread();
                got = r;
            }));
        QVERIFY(worker.running());
        QVERIFY(!worker.start([](const std::atomic_bool &) { return QString(); }, [](const QString &) {}));
        QTRY_COMPARE(got, QStringLiteral("feito"));
        QVERIFY(!worker.running());
        QVERIFY(work_thread != QThread::currentThread());
        QCOMPARE(delivery_thread, QThread::currentThread());
        // Once delivered it starts again at once.
        QVERIFY(worker.start([](const std::atomic_bool &) { return QStringLiteral("outra"); },
                             [&](const QString &r) { got = r; }));
        QTRY_COMPARE(got, QStringLiteral("outra"));
    }

    void going_away_with_a_delivery_pending_drops_it()
    {
        bool delivered = false;
        QElapsedTimer clock;
        {
            OnlineWorker worker;
            worker.start([](const std::atomic_bool &) { return QStringLiteral("x"); },
                         [&](const QString &) { delivered = true; });
            // The worker is now blocked in its call; this thread serves no events.
            QThread::msleep(300);
            clock.start();
        }
        QVERIFY(clock.elapsed() < 2000);
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }

    void going_away_cancels_the_work()
    {
        std::atomic_bool saw_cancel = false;
        {
            OnlineWorker worker;
            worker.start(
                [&](const std::atomic_bool &cancel) {
                    while (!cancel.load())
                        QThread::msleep(5);
                    saw_cancel = true;
                    return QString();
                },
                [](const QString &) {});
            QThread::msleep(50);
        }
        QVERIFY(saw_cancel.load());
    }
};

QTEST_MAIN(TestOnlineWorker)
#include "test_online_worker.moc"
