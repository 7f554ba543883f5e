// The options frame shows the settings, stores only when ready, and marks options_changed.
#include "ui/frame_opcoes.h"
#include "widgets/program_flags.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace corvelo;

// Each test builds a TFrame2 on a local ProgramSettings; the frame stores clicks only once
// options_frame_ready is true, and flags() holds the shared options_changed mark.
class TestFrameOpcoes : public QObject {
    Q_OBJECT
private slots:
    // Clears options_changed and the other shared flags that a previous test may have set.
    void init() { reset_flags(); }

    void shows_the_settings()
    {
        ProgramSettings s;
        s.ignore_angle_tags = false;
        s.ask_to_save_on_close = true;
        s.backup_folder = QStringLiteral("/srv/cópias");
        TFrame2 f(s);
        // chkIgnoraTags2 shows ignore_angle_tags, which is false here; chkIgnoraTags is ticked
        // while the other settings keep their defaults.
        QVERIFY(f.chkIgnoraTags->isChecked());
        QVERIFY(!f.chkIgnoraTags2->isChecked());
        QVERIFY(f.chkPerguntaGuardar->isChecked());
        QCOMPARE(f.lblPasta->text(), s.backup_folder);
        QCOMPARE(f.Label30->text(), QStringLiteral("1.0 Beta 44"));
        QCOMPARE(f.chkIgnoraTags2->text(), QStringLiteral("Ignorar texto entre <  > "));
        QVERIFY(!f.chk_correcao_auto->isEnabled());
        QVERIFY(f.findChild<QCheckBox *>("cbUpdatesAuto"));
    }

    void clicks_store_nothing_until_ready()
    {
        ProgramSettings s;
        TFrame2 f(s);
        // Before options_frame_ready, a click changes only the box: ignore_angle_tags keeps its
        // default of true and options_changed stays false.
        f.chkIgnoraTags2->click();
        QVERIFY(s.ignore_angle_tags);
        QVERIFY(!flags().options_changed);
    }

    void a_click_stores_and_marks_the_change()
    {
        ProgramSettings s;
        TFrame2 f(s);
        f.options_frame_ready = true;
        // Once ready, unticking chkIgnoraTags2 clears ignore_angle_tags both in s and in flags(),
        // keeps ignore_curly_tags and sets options_changed. The next two clicks flip
        // correct_and_advance from false and backup_enabled from true.
        f.chkIgnoraTags2->click();
        QVERIFY(!s.ignore_angle_tags);
        QVERIFY(s.ignore_curly_tags);
        QVERIFY(!flags().ignore_angle_tags);
        QVERIFY(flags().options_changed);
        f.chkCorrigeAvanca->click();
        QVERIFY(s.correct_and_advance);
        f.cbBackup->click();
        QVERIFY(!s.backup_enabled);
    }

    void unticking_hints_shows_the_version_at_once()
    {
        ProgramSettings s;
        TFrame2 f(s);
        f.options_frame_ready = true;
        QSignalSpy spy(&f, &TFrame2::status_text_requested);
        // Unticking cbRodape sends status_text_requested once, with a text ending in the version
        // that Label30 shows; ticking it again sends nothing.
        f.cbRodape->click();
        QVERIFY(!s.hints_in_status_bar);
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.at(0).at(0).toString().endsWith(QStringLiteral("1.0 Beta 44")));
        f.cbRodape->click();
        QCOMPARE(spy.count(), 1);
    }

    void backup_place_choices_are_stored()
    {
        ProgramSettings s;
        s.backup_folder = QStringLiteral("/srv/copias");
        TFrame2 f(s);
        f.options_frame_ready = true;
        // A set backup_folder still starts with rbPasta ticked. The two buttons set the two place
        // flags opposite each other, and options_changed is cleared between the clicks to show
        // that the second click sets it again.
        QVERIFY(f.rbPasta->isChecked());
        f.rbOutraPasta->click();
        QVERIFY(s.backup_in_other_folder);
        QVERIFY(!s.backup_in_subtitle_folder);
        QVERIFY(flags().options_changed);
        flags().options_changed = false;
        f.rbPasta->click();
        QVERIFY(s.backup_in_subtitle_folder);
        QVERIFY(!s.backup_in_other_folder);
        QVERIFY(flags().options_changed);
    }

    void another_folder_without_a_folder_asks_for_one()
    {
        ProgramSettings s;
        TFrame2 f(s);
        // When no backup_folder is set, rbOutraPasta opens a modal QFileDialog. The zero timer
        // fires inside its loop, reads four label texts, picks the temporary folder and accepts
        // through a queued call.
        f.show();
        f.options_frame_ready = true;
        const QString chosen = QDir::tempPath();
        QStringList labels;
        // The browser in Portuguese; a folder chosen there.
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                for (auto l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::Accept,
                               QFileDialog::Reject})
                    labels << d->labelText(l);
                d->setDirectory(chosen);
                d->selectFile(chosen);
                // Queued so that accept runs after the lambda has returned to the dialog's event
                // loop.
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            }
        });
        f.rbOutraPasta->click();
        QCOMPARE(labels, (QStringList{QStringLiteral("Procurar em:"), QStringLiteral("Pasta:"),
                                      QStringLiteral("&Escolher"), QStringLiteral("Cancelar")}));
        // QDir comparison lets the same folder match even when the two paths are written
        // differently.
        QCOMPARE(QDir(s.backup_folder), QDir(chosen));
        QCOMPARE(QDir(f.lblPasta->text()), QDir(chosen));
        QVERIFY(s.backup_in_other_folder);
        QVERIFY(f.rbOutraPasta->isChecked());

        // Cancelled with no folder: the backup stays beside the subtitle.
        ProgramSettings t;
        TFrame2 g(t);
        g.show();
        g.options_frame_ready = true;
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        // Rejecting leaves backup_folder empty and puts the choice back on rbPasta, with the
        // subtitle-folder flag set.
        g.rbOutraPasta->click();
        QVERIFY(t.backup_folder.isEmpty());
        QVERIFY(g.rbPasta->isChecked());
        QVERIFY(t.backup_in_subtitle_folder);
        QVERIFY(!t.backup_in_other_folder);
    }

    void the_update_controls_work()
    {
        ProgramSettings s;
        TFrame2 f(s);
        // The update controls start enabled and cbUpdatesAuto starts ticked; once ready, a click
        // clears auto_update_check and marks options_changed.
        QVERIFY(f.btnUpdate->isEnabled());
        QVERIFY(f.cbUpdatesAuto->isEnabled());
        QVERIFY(f.cbUpdatesAuto->isChecked());
        QCOMPARE(f.lblSituacao2->text(), QStringLiteral("Clique em verificar para saber"));
        f.options_frame_ready = true;
        f.cbUpdatesAuto->click();
        QVERIFY(!s.auto_update_check);
        QVERIFY(flags().options_changed);
    }
};

QTEST_MAIN(TestFrameOpcoes)
#include "test_frame_opcoes.moc"
