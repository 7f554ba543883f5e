#include "ui/program_main.h"

#include "foundation/version.h"
#include "ui/principal.h"

#include <QApplication>

namespace corvelo {

int program_main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(program_name));
    QApplication::setApplicationVersion(QString::fromUtf8(version_text));
    int status = 0;
    {
        TfrmPrincipal window;
        window.FormCreate();
        window.show();
        status = app.exec();
    }
    return status;
}

} // namespace corvelo
