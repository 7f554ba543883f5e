// The core library (foundation, subtitles, database, analysis) includes no header of Qt Gui or
// Qt Widgets: its target links QtCore only, and this keeps includes that would still be found
// through the common Qt include folder out as well.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Scans the core source folders for any include of a Qt Gui, Widgets or OpenGL header, whether
// written with its module folder or by its bare name.
class TestCoreWithoutGui : public QObject {
    Q_OBJECT
private slots:
    void no_gui_or_widget_header_in_the_core()
    {
        const QString headers = QLibraryInfo::path(QLibraryInfo::HeadersPath);
        QSet<QString> forbidden;
        // The forbidden set holds the four module folder names plus every file name inside those
        // folders under the Qt header path, so both "QWidget" and its lower-case .h file are
        // caught.
        for (const char *module : {"QtGui", "QtWidgets", "QtOpenGL", "QtOpenGLWidgets"}) {
            const QString name = QString::fromLatin1(module);
            forbidden.insert(name);
            const QDir dir(headers + u'/' + name);
            for (const QString &entry : dir.entryList(QDir::Files))
                forbidden.insert(entry);
        }
        // If the Qt header folders were not found, the set would hold only the four module names
        // and bare-name includes would pass unseen.
        QVERIFY2(forbidden.contains(u"QWidget"_qs) && forbidden.contains(u"QImage"_qs),
                 qPrintable(u"Qt headers not found under "_qs + headers));

        // MultilineOption makes ^ match at each line start, and the \s* parts also catch indented
        // or spaced forms such as "  #  include".
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"),
                                         QRegularExpression::MultilineOption);
        QStringList offences;
        int files = 0;
        for (const char *folder : {"foundation", "subtitles", "database", "analysis"}) {
            QDirIterator it(QStringLiteral(CORVELO_SOURCE_DIR "/") + QLatin1String(folder),
                            {u"*.h"_qs, u"*.cpp"_qs}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                ++files;
                const QString text = QString::fromUtf8(f.readAll());
                auto matches = include.globalMatch(text);
                while (matches.hasNext()) {
                    const QString name = matches.next().captured(1);
                    // For "QtGui/QImage" the module "QtGui" is forbidden. A bare "QImage" is
                    // judged by its name. A path such as "x/QImage" is judged only by its first
                    // part.
                    const QString module = name.section(u'/', 0, 0);
                    const QString base = name.section(u'/', -1);
                    if (forbidden.contains(module) || (!name.contains(u'/') && forbidden.contains(base)))
                        offences << path + u": "_qs + name;
                }
            }
        }
        // Guards against an empty scan, such as a wrong CORVELO_SOURCE_DIR, which would leave no
        // offences and pass.
        QVERIFY(files > 0);
        QVERIFY2(offences.isEmpty(), qPrintable(offences.join(u'\n')));
    }
};

// The GUI-less main runs on QCoreApplication, so the test itself needs no Gui module.
QTEST_GUILESS_MAIN(TestCoreWithoutGui)
#include "test_core_without_gui.moc"
