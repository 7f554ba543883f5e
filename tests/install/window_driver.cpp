// Drives the program's main window from inside the program, the way a user's clicks would:
// test_installed_program loads this library into the program with LD_PRELOAD. With
// CORVELO_DRIVER=close it only closes the window once it is shown; with CORVELO_DRIVER=messages
// it says and closes every message box, says the status bar once the window is shown and
// closes it; with CORVELO_DRIVER=examine it does the same after examining the subtitle opened
// from the command line; otherwise it examines the subtitle opened from the command line, ignores the first
// error, picks another profile (which stores the settings) and closes the window. Each step is
// said on standard output.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

void say(const QString &text)
{
    std::printf("driver: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

QWidget *shown_main_window()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPrincipal") && w->isVisible())
            return w;
    return nullptr;
}

enum class Mode { Session, CloseOnly, Messages, Examine };

class Driver : public QObject {
public:
    explicit Driver(Mode mode)
        : QObject(qApp), close_only_(mode == Mode::CloseOnly || mode == Mode::Messages),
          messages_(mode == Mode::Messages || mode == Mode::Examine), examine_only_(mode == Mode::Examine)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(50);
    }

private:
    void fail(const QString &why)
    {
        say(QStringLiteral("failed: ") + why);
        timer_.stop();
        QCoreApplication::exit(3);
    }

    void say_status(QWidget *w)
    {
        for (const QStatusBar *bar : w->findChildren<QStatusBar *>())
            for (const QLabel *label : bar->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    say(QStringLiteral("status: ") + label->text());
    }

    void tick()
    {
        if (++ticks_ > 2400) // two minutes
            return fail(QStringLiteral("timed out at step %1").arg(step_));
        // A message box means something went wrong: say what it said.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            QStringList texts;
            for (const QObject *o : modal->findChildren<QObject *>())
                if (const QVariant t = o->property("text"); t.isValid() && !t.toString().isEmpty())
                    texts << t.toString();
            modal->close();
            if (messages_)
                return say(QStringLiteral("message: ") + texts.join(QLatin1String(" / ")));
            return fail(QStringLiteral("a message was shown: ") + texts.join(QLatin1String(" / ")));
        }
        QWidget *w = shown_main_window();
        if (!w)
            return;
        auto *examine = w->findChild<QPushButton *>(QStringLiteral("cmdExaminar"));
        auto *ignore = w->findChild<QPushButton *>(QStringLiteral("btnIgnorar"));
        auto *errors = w->findChild<QTreeWidget *>(QStringLiteral("lvErros"));
        auto *profile = w->findChild<QComboBox *>(QStringLiteral("cboPerfil"));
        if (!examine || !ignore || !errors || !profile)
            return fail(QStringLiteral("a control of the main window is missing"));
        switch (step_) {
        case 0:
            say(QStringLiteral("shown"));
            if (messages_)
                say_status(w);
            if (close_only_) {
                step_ = 4;
                return;
            }
            if (!examine->isEnabled())
                return fail(QStringLiteral("\"Examinar\" is disabled: no subtitle was opened"));
            // Queued, so that a message box the click opens is closed by the next tick.
            QMetaObject::invokeMethod(examine, &QPushButton::click, Qt::QueuedConnection);
            step_ = 1;
            return;
        case 1:
            if (examine->property("Tag").toInt() != 0)
                return; // still running
            say(QStringLiteral("examined: %1 errors").arg(errors->topLevelItemCount()));
            if (examine_only_) {
                say_status(w);
                step_ = 4;
                return;
            }
            if (errors->topLevelItemCount() == 0)
                return fail(QStringLiteral("no error to ignore"));
            if (!ignore->isEnabled()) // show the first error, as a double click does
                emit errors->itemDoubleClicked(errors->topLevelItem(0), 0);
            step_ = 2;
            return;
        case 2: {
            if (!ignore->isEnabled())
                return fail(QStringLiteral("\"Ignorar\" stays disabled"));
            const int before = errors->topLevelItemCount();
            ignore->click();
            say(QStringLiteral("ignored: %1 errors left of %2").arg(errors->topLevelItemCount()).arg(before));
            step_ = 3;
            return;
        }
        case 3:
            profile->setCurrentIndex(1);
            emit profile->activated(1);
            say(QStringLiteral("profile: %1").arg(profile->currentText()));
            step_ = 4;
            return;
        case 4:
            step_ = 5;
            if (w->close())
                say(QStringLiteral("closed"));
            else
                fail(QStringLiteral("the window refused to close"));
            return;
        default:
            return;
        }
    }

    QTimer timer_;
    bool close_only_;
    bool messages_;
    bool examine_only_;
    int step_ = 0;
    int ticks_ = 0;
};

void start_driver()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return; // only the window's application is driven
    const QByteArray mode = qgetenv("CORVELO_DRIVER");
    new Driver(mode == "close"      ? Mode::CloseOnly
               : mode == "messages" ? Mode::Messages
               : mode == "examine"  ? Mode::Examine
                                    : Mode::Session);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start_driver)
