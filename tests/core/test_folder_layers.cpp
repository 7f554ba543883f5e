// The program's folders stand in layers: each includes only from itself and the layers below
// it (foundation, subtitles, database, analysis, widgets, tools, ui, app), so that a tool
// window never depends on the main window, nor the core on anything above it.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestFolderLayers : public QObject {
    Q_OBJECT
private slots:
    void includes_only_from_layers_below_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        const QStringList layers{u"foundation"_qs, u"subtitles"_qs, u"database"_qs, u"analysis"_qs,
                                 u"widgets"_qs,    u"tools"_qs,     u"ui"_qs,       u"app"_qs};
        for (qsizetype i = 0; i < layers.size(); ++i)
            QTest::newRow(qPrintable(layers[i])) << layers[i] << layers.mid(0, i + 1);
    }

    void includes_only_from_layers_below()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([a-z_]+)/[^\"]+\""),
                                         QRegularExpression::MultilineOption);
        QStringList offences;
        int files = 0;
        QDirIterator it(QStringLiteral(CORVELO_SOURCE_DIR "/") + folder, {u"*.h"_qs, u"*.cpp"_qs}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++files;
            auto matches = include.globalMatch(QString::fromUtf8(f.readAll()));
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                if (!allowed.contains(m.captured(1)))
                    offences << path + u": "_qs + m.captured(0).trimmed();
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(offences.isEmpty(), qPrintable(offences.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestFolderLayers)
#include "test_folder_layers.moc"
