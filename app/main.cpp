#include "app/app_texts.h"
#include "app/quiet_run.h"
#include "app/window_library.h"
#include "database/ignored_errors.h"
#include "foundation/ui_services.h"
#include "subtitles/archive_reader.h"
#include "ui/settings_file.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

bool has_display()
{
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(v);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    corvelo::prepare_archive_locale();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.size() == 2 && args[1] == QLatin1String(corvelo::texts::quiet_switch)) {
        // A quiet run is short: memory it frees stays with it for reuse rather than going
        // back to the system and faulting in again (large blocks from the heap too).
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        QCoreApplication app(argc, argv);
        for (const QString &message : corvelo::remove_stale_temporary_files(corvelo::settings_and_report_names()))
            corvelo::ui().show_message(message);
        QString shown;
        const QString file = corvelo::name_of_argument(QByteArray(argv[1]), &shown);
        return corvelo::run_quiet(file, shown);
    }
    if (!has_display()) {
        std::fprintf(stderr, "%s\n", corvelo::texts::no_display);
        return 2;
    }
    return corvelo::run_window_program(argc, argv);
}
