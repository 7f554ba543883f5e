#include "ui/program_main.h"

#include "database/ignored_errors.h"
#include "foundation/fixed_text.h"
#include "foundation/version.h"
#include "ui/principal.h"
#include "ui/settings_file.h"

#include "foundation/file_routines.h"
#include "foundation/ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QTranslator>
#include <QUrl>

namespace corvelo {

// The program with its window: the application, the main window and its message loop.
static int program_main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(to_qstring(program_name));
    QApplication::setApplicationVersion(to_qstring(version_text));
    const QStringList cut_short = remove_stale_temporary_files(settings_and_report_names());
    // The toolkit's own dialogs in European Portuguese, when its translation is installed.
    QTranslator toolkit;
    if (toolkit.load(QStringLiteral("qt_pt_PT"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkit);
    // Web pages and documents open on the desktop.
    set_desktop_opener([](const QString &target) {
        const QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    });
    int status = 0;
    {
        TfrmPrincipal window;
        window.FormCreate();
        for (const QString &message : cut_short)
            ui().show_message(message);
        if (!window.stays_hidden_at_start())
            window.show();
        status = app.exec();
    }
    return status;
}

} // namespace corvelo

// The entry the program looks up after loading the window library.
extern "C" Q_DECL_EXPORT int corvelo_window_main(int argc, char **argv)
{
    return corvelo::program_main(argc, argv);
}
