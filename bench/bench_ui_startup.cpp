// Start-up to an idle window: the application, the main window's creation sequence and its
// first paint, until the event loop has nothing left to do. Median of several starts.
#include "bench_common.h"
#include "foundation/file_routines.h"
#include "ui/principal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvelo;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QElapsedTimer app_timer;
    app_timer.start();
    QApplication app(argc, argv);
    const qint64 app_ms = app_timer.elapsed();
    QTemporaryDir folder;
    set_program_folder_override(folder.path());

    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        auto *w = new TfrmPrincipal;
        w->FormCreate();
        w->show();
        // Idle: a zero timer fires once every pending event was handled.
        bool idle = false;
        QTimer::singleShot(0, [&] { idle = true; });
        while (!idle)
            app.processEvents(QEventLoop::AllEvents);
        times.push_back(t.nsecsElapsed() / 1e6);
        delete w;
        app.processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("application object: %lld ms\n", static_cast<long long>(app_ms));
    std::printf("main window to idle (median of %zu): %.1f ms (fastest %.1f, slowest %.1f)\n", times.size(),
                times[times.size() / 2], times.front(), times.back());
    bench::timing("window", QStringLiteral("main window to idle, offscreen, in process"), bench::stats_of(times));
    bench::result("window", QStringLiteral("application object (once)"), bench::ms(double(app_ms)), QString(), QString(),
                  bench::Goal::none);
    return 0;
}
