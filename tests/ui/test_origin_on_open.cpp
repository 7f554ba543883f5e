// With the setting "Tradutores" on, opening a subtitle shows its translator origin in the
// panel that stands in place of the error list; with it off, the panel keeps its text.
#include "analysis/analysis_texts.h"
#include "analysis/translator_origin.h"
#include "foundation/fixed_text.h"
#include "ui/principal.h"
#include "main_window_test_access.h"
#include "ui/settings_file.h"
#include "widgets/program_flags.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelo;

namespace {

// Builds six SubRip cues with CRLF endings, where cue i runs from second i,000 to i,500. Each cue
// says "Bom dia." except the sixth, which carries last_text; for example, i=3 gives
// "3\r\n00:00:03,000 --> 00:00:03,500\r\nBom dia.\r\n\r\n". The single "0" before the second only
// fits while i stays below 10.
QString write_srt(const QString &path, const QByteArray &last_text)
{
    QByteArray out;
    for (int i = 1; i <= 6; ++i)
        out += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
               + QByteArray::number(i) + ",500\r\n" + (i == 6 ? last_text : QByteArray("Bom dia.")) + "\r\n\r\n";
    QFile f(path);
    // An empty path is returned when the file cannot be created, so the caller's open fails
    // instead of reading an older o.srt.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(out);
    return path;
}

} // namespace

// Every row writes the same o.srt in the shared temporary folder, so each row replaces the
// previous file.
class TestOriginOnOpen : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QuietUiServices quiet;

private slots:
    // Runs before each row, so a setting stored by one row cannot reach the next.
    void init()
    {
        reset_flags();
        QFile::remove(settings_file_path());
        quiet.echo_to_stderr = false;
    }
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void panel_follows_the_setting_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("answer");
        // The first built-in signature of each list is placed in the last cue. The "none" row
        // expects the display for an empty answer, and "setting off" uses the br text but expects
        // no change.
        const QByteArray br = builtin_translator_signatures().br.first().toUtf8();
        const QByteArray pt = builtin_translator_signatures().pt.first().toUtf8();
        QTest::newRow("br") << true << br << "br";
        QTest::newRow("pt") << true << pt << "pt";
        QTest::newRow("none") << true << QByteArray("Adeus.") << "";
        QTest::newRow("setting off") << false << br << "off";
    }
    void panel_follows_the_setting()
    {
        QFETCH(bool, setting);
        QFETCH(QByteArray, text);
        QFETCH(QString, answer);
        TfrmPrincipal w;
        set_ui(&quiet);
        w.FormCreate();
        // Set after FormCreate, which would otherwise overwrite it from the settings just removed.
        inside(w).settings.show_translator_origin_on_open = setting;
        // Taken before the open, as the baseline that the "off" row must still show afterwards.
        const QString before = inside(w).nothing_detected_panel->text();
        const QString file = write_srt(dir.filePath(QStringLiteral("o.srt")), text);
        QVERIFY(w.open_file_by_extension(file, true).opened());
        if (answer == QLatin1String("off")) {
            QVERIFY(!inside(w).nothing_detected_panel->text().contains(to_qstring(texts::origin_caption)));
            QCOMPARE(inside(w).nothing_detected_panel->text(), before);
            return;
        }
        const OriginDisplay want = origin_display(answer);
        QCOMPARE(inside(w).nothing_detected_panel->text(), want.text);
        // Only the low 24 bits are compared, so the alpha byte of rgb() cannot make an equal
        // colour differ.
        QCOMPARE(inside(w).nothing_detected_panel->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu,
                 uint(want.rgb));
        set_ui(nullptr);
    }

    // Two opens in a row through the open dialog's path: the panel must follow the second file
    // rather than keep the first one's origin.
    void the_open_dialog_describes_the_file_just_opened()
    {
        TfrmPrincipal w;
        set_ui(&quiet);
        w.FormCreate();
        inside(w).settings.show_translator_origin_on_open = true;
        const QByteArray br = builtin_translator_signatures().br.first().toUtf8();
        const QByteArray pt = builtin_translator_signatures().pt.first().toUtf8();
        QVERIFY(w.open_chosen_subtitle(write_srt(dir.filePath(QStringLiteral("br.srt")), br)));
        QCOMPARE(inside(w).nothing_detected_panel->text(), origin_display(QStringLiteral("br")).text);
        QVERIFY(w.open_chosen_subtitle(write_srt(dir.filePath(QStringLiteral("pt.srt")), pt)));
        QCOMPARE(inside(w).nothing_detected_panel->text(), origin_display(QStringLiteral("pt")).text);
        set_ui(nullptr);
    }
};

QTEST_MAIN(TestOriginOnOpen)
#include "test_origin_on_open.moc"
