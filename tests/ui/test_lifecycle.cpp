// The window's creation and close sequences with the settings file.
#include "foundation/file_routines.h"
#include "foundation/ui_services.h"
#include "ui/principal.h"
#include "main_window_test_access.h"
#include "ui/settings_file.h"
#include "widgets/program_flags.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

// Each slot builds its own TfrmPrincipal on the stack and calls FormCreate itself. The settings
// file lives in a temporary folder chosen once in initTestCase. init deletes that file and resets
// the global flags, so every case starts from a fresh installation's defaults.
class TestLifecycle : public QObject {
    Q_OBJECT
private:
    // Owns the folder that settings_file_path() points into for the whole run; the folder and
    // everything written in it are removed when the test object is destroyed.
    QTemporaryDir folder;
    // Collects the messages the window reports and hands back next_answer when asked a question.
    // Each case installs it with set_ui only after FormCreate, so creation itself never reports
    // into it.
    QuietUiServices quiet;

    // Reads the whole settings file as raw bytes. A missing or unreadable file gives an empty
    // array, so callers can test contains() or compare snapshots without checking that the file
    // exists first.
    QByteArray settings_bytes() const
    {
        QFile f(settings_file_path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        // Every case after this writes and reads settings inside the temporary folder; the /proc
        // case changes the override and must set it back.
        set_program_folder_override(folder.path());
        // Messages are still stored in quiet.messages for the counts below; they only stop being
        // printed.
        quiet.echo_to_stderr = false;
    }
    void init()
    {
        // flags() is global state that outlives each window, so a flag left set by one case would
        // leak into the next.
        reset_flags();
        // With no file, FormCreate falls back to the defaults the first case checks.
        QFile::remove(settings_file_path());
        // Cleared so each case's message count covers that case alone.
        quiet.messages.clear();
    }
    // Unhooks the collector after every case so none of them inherits a previous case's ui
    // services.
    void cleanup() { set_ui(nullptr); }

    void start_without_settings_file()
    {
        TfrmPrincipal w;
        w.FormCreate();
        set_ui(&quiet);
        QVERIFY(inside(w).options.ready());
        QVERIFY(!flags().options_changed);
        QVERIFY(!flags().quiet_mode);
        // With no settings file the profile index is 0, with Brazilian words ticked and slang
        // unticked.
        QCOMPARE(inside(w).options.profile_index(), 0);
        QVERIFY(inside(w).options.box(OptionBox::chkPalavrasBrasileiras));
        QVERIFY(!inside(w).options.box(OptionBox::chkCalao));
        // Nothing is loaded yet, so "Examinar" stays disabled.
        QVERIFY(!inside(w).cmdExaminar->isEnabled());
        QVERIFY(!QFile::exists(settings_file_path())); // starting never writes the settings
        // FormCloseQuery returns true when the window may close.
        QVERIFY(w.FormCloseQuery());
        QVERIFY(!QFile::exists(settings_file_path())); // nothing changed, nothing written
    }

    void a_changed_option_is_written_at_close()
    {
        TfrmPrincipal w;
        w.FormCreate();
        set_ui(&quiet);
        // The setting is changed on the struct directly, bypassing the option handlers. The close
        // sequence decides whether to write from options_changed, so the flag is raised by hand.
        inside(w).settings.ignore_angle_tags = false;
        flags().options_changed = true;
        QVERIFY(w.FormCloseQuery());
        QVERIFY(settings_bytes().contains("IgnoraTags2=n\xE3o\r\n"));
        // A successful write at close clears the flag again.
        QVERIFY(!flags().options_changed);
    }

    void a_box_click_writes_at_once_and_switches_the_profile()
    {
        TfrmPrincipal w;
        w.FormCreate();
        set_ui(&quiet);
        // set_box goes through the option model: ticking slang moves the profile to index 4 and
        // writes the file at once, with no close involved.
        inside(w).options.set_box(OptionBox::chkCalao, true);
        QCOMPARE(inside(w).options.profile_index(), 4);
        const QByteArray bytes = settings_bytes();
        // Each settings line ends in CRLF; the key and value are compared as raw bytes.
        QVERIFY(bytes.contains("Perfil=4\r\n"));
        QVERIFY(bytes.contains("Calao=sim\r\n"));
    }

    // Closing over unsaved edits with the box ticked: "Sim" saves and closes, "Não" closes
    // without saving, "Cancelar" keeps the program open with nothing written, the settings
    // neither.
    void closing_over_unsaved_edits_asks_data()
    {
        // answer carries a UiServices::Answer as int so it can sit in a data column and be cast
        // back in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Sim") << int(UiServices::Answer::Yes) << true << true;
        QTest::newRow("Não") << int(UiServices::Answer::No) << true << false;
        QTest::newRow("Cancelar") << int(UiServices::Answer::Cancel) << false << false;
    }
    void closing_over_unsaved_edits_asks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        QFile::remove(settings_file_path()); // a fresh installation: the box is ticked
        TfrmPrincipal w;
        w.FormCreate();
        set_ui(&quiet);
        QVERIFY(inside(w).settings.ask_to_save_on_close);
        // Backups off, so a save writes only the subtitle file and its bytes can be compared
        // exactly.
        inside(w).settings.backup_enabled = false;
        const QString file = folder.filePath(QStringLiteral("fecho.srt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray original;
        // Five cues; for i = 1 the text is "1\r\n00:00:01,000 --> 00:00:01,500\r\nLinha
        // 1\r\n\r\n". Every cue ends with a blank line, which the writer drops after the last one.
        for (int i = 1; i <= 5; ++i)
            original += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i)
                        + ",000 --> 00:00:0" + QByteArray::number(i) + ",500\r\nLinha "
                        + QByteArray::number(i) + "\r\n\r\n";
        f.write(original);
        f.close();
        // Returns true when the subtitle was opened.
        QVERIFY(w.open_chosen_subtitle(file));
        // The first cue is the one shown, so this edit marks the subtitle modified.
        inside(w).editor->set_text(QStringLiteral("Linha mudada"));
        // Snapshot taken before the close, so Cancel can be shown to leave the settings untouched
        // even though options_changed is set.
        const QByteArray settings_before = settings_bytes();
        flags().options_changed = true;
        quiet.next_answer = UiServices::Answer(answer);
        QCOMPARE(w.FormCloseQuery(), closes);
        // Exactly one question is asked, whatever the answer.
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray expected = original;
        if (saved) {
            // As the writer writes it: no blank line after the last cue.
            expected.replace("Linha 1\r\n", "Linha mudada\r\n");
            // chop(2) removes the CRLF of the final blank line.
            expected.chop(2);
        }
        QCOMPARE(f.readAll(), expected);
        // Yes clears the modified mark; No closes but leaves it set.
        QCOMPARE(w.workflow().modified(), !saved);
        if (!closes)
            QCOMPARE(settings_bytes(), settings_before);
    }

    void an_unwritable_settings_folder_never_keeps_the_program_open()
    {
        // /proc takes no new files, not even from root.
        set_program_folder_override(QStringLiteral("/proc/"));
        TfrmPrincipal w;
        w.FormCreate();
        set_ui(&quiet);
        // Both set_box calls and the close each try to write and fail, yet the count below expects
        // one message: repeated failures are not reported again.
        inside(w).options.set_box(OptionBox::chkCalao, true); // a write that fails: told once
        inside(w).options.set_box(OptionBox::chkCalao, false);
        flags().options_changed = true;
        // A failed settings write still lets the window close.
        QVERIFY(w.FormCloseQuery());
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // later cases writing under /proc.
        set_program_folder_override(folder.path());
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(quiet.messages.first().contains(QStringLiteral("/proc/")));
    }

    void advanced_mode_comes_from_the_file()
    {
        // Written before the window exists, so FormCreate reads it; the lines use the same CRLF
        // form the program writes.
        QFile f(settings_file_path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Corvelo by Tolmeira]\r\nAvancado=sim\r\nDicionario=sim\r\n");
        f.close();
        TfrmPrincipal w;
        w.FormCreate();
        QVERIFY(flags().advanced_mode);
        QVERIFY(inside(w).options.box(OptionBox::chkDicionario));
        // The window is never shown, so isHidden rather than isVisible tells whether the
        // advanced-mode button was made visible.
        QVERIFY(!inside(w).btnIgnorarSempre->isHidden());
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
