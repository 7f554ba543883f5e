#include "foundation/version.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << corvelo::program_name << " " << corvelo::version_text << "\n";
    return 0;
}
