// Saves the X screen (or the largest top-level window on it) as a PNG, or with a window id the
// window alone: grab_screen OUT.png [WINDOW]. Used by devtools/screenshots/screenshot*.sh
// under Xvfb.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "uso: grab_screen FICHEIRO.png [JANELA]\n";
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        QTextStream(stderr) << "sem ecrã\n";
        return 1;
    }
    if (argc > 2) {
        bool ok = false;
        const WId window = QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0);
        const QImage image = ok ? screen->grabWindow(window).toImage() : QImage();
        if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            QTextStream(stderr) << "não foi possível gravar " << argv[1] << "\n";
            return 1;
        }
        return 0;
    }
    QImage image = screen->grabWindow(0).toImage();
    // Without a window manager the program's window lies on a black root window: keep only
    // the part that is not background.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int right = 0, bottom = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                right = qMax(right, x);
                bottom = qMax(bottom, y);
            }
    if (right > 0 && bottom > 0)
        image = image.copy(0, 0, right + 1, bottom + 1);
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        QTextStream(stderr) << "não foi possível gravar " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
