// The start-up that a quiet run is measured against: a program that links QtCore alone,
// makes its application object and ends.
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
