#pragma once
// The online tests' service: devtools/service/corvelo_service.py started on 127.0.0.1 on a free
// port, its received requests read back from its log, and waiting helpers that keep the event
// loop running (the workers' deliveries need it).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace online_test {

// Debian's interpreter when it is there: version managers' shims can be slow to start.
inline QString python_program()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

class Service {
public:
    ~Service() { stop(); }

    // Starts the service with these options; false when it did not start listening.
    bool start(const QStringList &options = {})
    {
        stop();
        log_ = dir_.filePath(QStringLiteral("pedidos-%1.txt").arg(++runs_));
        QStringList args{QStringLiteral(CORVELO_SOURCE_DIR "/devtools/service/corvelo_service.py"),
                         QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--registo"), log_};
        process_.setProgram(python_program());
        process_.setArguments(args + options);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(30000))
            return false;
        // The first line tells the address; a loaded machine may take a while.
        QByteArray line;
        QDeadlineTimer deadline(60000);
        while (!line.contains('\n') && !deadline.hasExpired() && process_.state() == QProcess::Running) {
            process_.waitForReadyRead(200);
            line += process_.readAllStandardOutput();
        }
        const int colon = line.lastIndexOf(':');
        const int slash = line.lastIndexOf('/');
        port_ = colon > 0 && slash > colon ? line.mid(colon + 1, slash - colon - 1).toInt() : 0;
        return port_ > 0;
    }
    void stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    int port() const { return port_; }
    // The address the program's setting names.
    QString base_address() const
    {
        return QStringLiteral("http://127.0.0.1:%1/corvelo/?versao=").arg(port_);
    }
    // Every request line received so far (path and query, as they came).
    QStringList requests() const
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QString log_;
    QProcess process_;
    int port_ = 0;
    int runs_ = 0;
};

// Runs the event loop until the condition holds or ms pass; whether it holds.
inline bool wait_for(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

} // namespace online_test
