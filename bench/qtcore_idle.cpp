// The yardstick of the quiet run's start-up: a program that links QtCore only, creates its
// application object and ends (bench/quiet_run.sh times it beside the quiet run).
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
