// The main window's online services against our own service: the automatic update check of
// the first open of a run, the service address of the settings file, and "Ouvir".
#include "main_window_fixture.h"
#include "online_service_fixture.h"
#include "tools/audio_player.h"
#include "tools/online_texts.h"
#include "tools/speech.h"
#include "foundation/ini_file.h"
#include "ui/ui_settings_texts.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>

using online_test::Service;
using online_test::wait_for;

class TestOnlineWindow : public MainWindowTest {
    Q_OBJECT

    QTemporaryDir dir;
    QString subtitle_file(const QString &name)
    {
        // Writes the shared six subtitle texts as an SRT file into the test's temporary directory
        // and returns the file's path.
        return write_srt(dir.filePath(name), six_texts);
    }
    // Opens the file through the same path a user's open takes, which is where the automatic
    // update check starts.
    void open(const QString &file) { w->open_file_by_extension(file, true); }

    // The automatic check of an open, against a service that accepts and never answers.
    void open_against_a_silent_service(QTcpServer &silent)
    {
        // Port 0 lets the system choose a free port. The listening socket accepts connections but
        // never replies, so the request stays pending.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        w->settings.service_address = QStringLiteral("http://127.0.0.1:%1/?v=").arg(silent.serverPort());
        open(subtitle_file(u("um.srt")));
        // Waits until the update worker has started, so the callers know that a request is in
        // flight.
        QVERIFY(wait_for([&] { return w->automatic_update_worker.running(); }, 5000));
    }

    // Presses "Ouvir" with this editor text and waits until the button is back.
    bool ouvir(const QString &editor_text, int ms = 60000)
    {
        w->editor->set_text(editor_text);
        QTest::mouseClick(w->btnPlay, Qt::LeftButton);
        // Returns true only once the button is enabled again and the player thread has stopped,
        // that is, when the reading has finished or been given up.
        return wait_for([&] { return w->btnPlay->isEnabled() && !w->thrPlayer.running(); }, ms);
    }

private slots:
    void init()
    {
        open_window();
        // Removing the spoken-audio file makes every later check of its presence or content refer
        // to this test alone.
        QFile::remove(speech_audio_file());
    }
    void cleanup() { close_window(); }

    // ---- The service address --------------------------------------------------------------

    void the_settings_file_names_the_service()
    {
        // The test programs name a local address in place of the built-in one.
        QCOMPARE(w->service_address(), qEnvironmentVariable("CORVELO_SERVICO", u(texts::default_service_address)));
        QVERIFY(w->service_address().startsWith(u("http://127.0.0.1:")));
        close_window();
        IniFile ini(settings_file_path());
        // The window is closed before the file is written, so the edited "Servico" key is not
        // overwritten and is read when the window opens again.
        ini.write_string(u(texts::settings_section), u("Servico"), u("http://127.0.0.1:1234/c/?v="));
        QVERIFY(ini.save());
        open_window(true);
        QCOMPARE(w->service_address(), u("http://127.0.0.1:1234/c/?v="));
        // The key is the user's: writing the settings keeps it.
        w->options.write_settings();
        // Writing the settings back keeps the custom service address rather than resetting it to
        // the default.
        QCOMPARE(ler_ini(settings_file_path()).service_address, u("http://127.0.0.1:1234/c/?v="));
        QFile::remove(settings_file_path());
    }

    // ---- The automatic check ------------------------------------------------------------------

    void the_first_open_checks_once_and_a_new_version_gives_the_notice()
    {
        Service service;
        QVERIFY(service.start({u("--nova-versao")}));
        w->settings.service_address = service.base_address();
        open(subtitle_file(u("um.srt")));
        QVERIFY(w->lvEditorLegendas->topLevelItemCount() > 0);
        // The notice arrives through the quiet message recorder, and only after the request has
        // finished, so the wait can take up to 30 s.
        QVERIFY(wait_for([&] { return !quiet.messages.isEmpty(); }, 30000));
        QCOMPARE(quiet.messages, QStringList{u("Está a usar uma versão antiga do Corvelo.\n")
                                             + u(texts::old_version_second_line)});
        QCOMPARE(quiet.captions, QStringList{u("Corvelo")});
        open(subtitle_file(u("dois.srt")));
        QTest::qWait(500);
        // A single request covers both opens, which shows that only the first open of a run checks
        // for updates.
        QCOMPARE(service.requests(), QStringList{u("/corvelo/?versao=1.0%20Beta%2044")});
        QCOMPARE(quiet.messages.size(), 1);
    }

    void other_answers_of_the_automatic_check_say_nothing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("ok") << QStringList{};
        // Neither a plain success nor a maintenance message answer produces any notice.
        QTest::newRow("a message") << QStringList{u("--resposta"), u("Manutenção")};
    }
    void other_answers_of_the_automatic_check_say_nothing()
    {
        QFETCH(QStringList, options);
        Service service;
        QVERIFY(service.start(options));
        w->settings.service_address = service.base_address();
        open(subtitle_file(u("um.srt")));
        QVERIFY(wait_for([&] { return service.requests().size() == 1 && !w->automatic_update_worker.running(); },
                         30000));
        // The short pause gives a late notice time to arrive before the check that none did.
        QTest::qWait(200);
        QVERIFY(quiet.messages.isEmpty());
    }

    void no_automatic_check_when_the_option_is_off()
    {
        Service service;
        QVERIFY(service.start({u("--nova-versao")}));
        w->settings.service_address = service.base_address();
        w->settings.auto_update_check = false;
        open(subtitle_file(u("um.srt")));
        // With the option off, 1.5 s passes with no request reaching the service.
        QTest::qWait(1500);
        QVERIFY(service.requests().isEmpty());
        QVERIFY(quiet.messages.isEmpty());
    }

    void a_silent_service_leaves_the_window_usable_and_says_nothing()
    {
        QTcpServer silent;
        open_against_a_silent_service(silent);
        if (QTest::currentTestFailed())
            return;
        // The window goes on working while the request waits.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        // Ten ticks of the 50 ms timer show that the event loop keeps running while the request
        // waits.
        QVERIFY(wait_for([&] { return ticks >= 10; }, 5000));
        // The editor still responds to navigation while the check is pending.
        w->linha_ir_para(1);
        QCOMPARE(w->editor->stored_text(), u("Olá|mundo cruel"));
        QVERIFY(wait_for([&] { return !w->automatic_update_worker.running(); }, 25000));
        QVERIFY(quiet.messages.isEmpty());
        // At least 100 ticks of 50 ms means about 5 s of a working event loop across the whole
        // wait for the worker to end.
        QVERIFY(ticks >= 100);
    }

    void closing_the_window_during_a_check_is_quick()
    {
        QTcpServer silent;
        open_against_a_silent_service(silent);
        if (QTest::currentTestFailed())
            return;
        QElapsedTimer clock;
        clock.start();
        close_window();
        // Closing must not wait for the pending request to time out. Five seconds is the limit the
        // test allows.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // Reopens the window so that the cleanup's close_window has a window to close.
        open_window();
    }

    // ---- "Ouvir" ------------------------------------------------------------------------------

    void blanks_start_nothing()
    {
        Service service;
        QVERIFY(service.start());
        w->settings.service_address = service.base_address();
        w->settings.auto_update_check = false;
        load(make_subtitle(6));
        QVERIFY(w->btnPlay->isVisible());
        QVERIFY(w->btnPlay->isEnabled());
        // The text is only spaces, tabs and a line break, so there is nothing to read. No request
        // is sent, the button stays enabled and no audio file is written.
        w->editor->set_text(u("  \r\n \t "));
        QTest::mouseClick(w->btnPlay, Qt::LeftButton);
        QVERIFY(w->btnPlay->isEnabled());
        QVERIFY(!w->thrPlayer.running());
        QTest::qWait(500);
        QVERIFY(service.requests().isEmpty());
        QVERIFY(!QFile::exists(speech_audio_file()));
    }

    void an_answer_of_audio_is_saved_and_played_to_its_end_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("wav") << u("wav") << QByteArray("RIFF");
        // The data rows check the saved file's leading bytes: "RIFF" for WAV and a 0xff byte for
        // MP3.
        QTest::newRow("mp3") << u("mp3") << QByteArray::fromHex("ff");
    }
    void an_answer_of_audio_is_saved_and_played_to_its_end()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, head);
        Service service;
        QVERIFY(service.start({u("--formato"), format}));
        w->settings.service_address = service.base_address();
        QSignalSpy ended(w->MediaPlayer2, &AudioPlayer::notify);
        w->editor->set_text(u("{\\i1}Olá{\\i0}\r\n<b>mundo</b>"));
        QTest::mouseClick(w->btnPlay, Qt::LeftButton);
        // The button is disabled from the click until the playback ends.
        QVERIFY(!w->btnPlay->isEnabled());
        QVERIFY(wait_for([&] { return w->MediaPlayer2->is_playing(); }, 60000));
        QVERIFY(!w->btnPlay->isEnabled());
        const int length = w->MediaPlayer2->length_ms();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(wait_for([&] { return w->btnPlay->isEnabled(); }, 30000));
        // The whole sound was played (the dummy audio driver plays in real time).
        QVERIFY(length > 300);
        // Worked case: for a 1000 ms sound, at least 800 ms must pass before the button comes
        // back. This shows the sound was played rather than cut short.
        QVERIFY2(clock.elapsed() >= length * 8 / 10, qPrintable(QStringLiteral("%1 of %2 ms").arg(clock.elapsed()).arg(length)));
        QCOMPARE(ended.count(), 1);
        // The end notice fires exactly once, and its first argument is true.
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QVERIFY(!w->MediaPlayer2->is_open());
        // The formatting tags {\i1}, {\i0} and <b> are removed, the line break becomes a space,
        // and "á" is sent as its UTF-8 bytes, so the query reads "Ol%c3%a1+mundo".
        QCOMPARE(service.requests(), QStringList{u("/corvelo/?versao=1.0+Beta+44&ler_texto=Ol%c3%a1+mundo")});
        QFile saved(speech_audio_file());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.size() > 1000);
        QVERIFY(saved.read(head.size()) == head);
        QVERIFY(quiet.messages.isEmpty());
    }

    void an_error_page_or_no_service_brings_the_button_back_without_playing_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("an HTML error page") << u("error page");
        QTest::newRow("the service stopped") << u("stopped");
        QTest::newRow("no service address") << u("no address");
    }
    void an_error_page_or_no_service_brings_the_button_back_without_playing()
    {
        QFETCH(QString, then);
        const bool error_page = then == u("error page");
        Service service;
        QVERIFY(service.start());
        w->settings.service_address = service.base_address();
        w->settings.auto_update_check = false;
        QSignalSpy ended(w->MediaPlayer2, &AudioPlayer::notify);
        // An earlier reading that played.
        QVERIFY(ouvir(u("Bom dia")));
        // The first reading must play through and leave a non-empty audio file, so that the
        // failing reading that follows has something to differ from.
        QCOMPARE(ended.count(), 1);
        QVERIFY(QFileInfo(speech_audio_file()).size() > 0);

        if (error_page)
            QVERIFY(service.start({u("--fala-erro")}));
        else
            service.stop();
        // An empty service address covers the case where the settings name no service at all.
        w->settings.service_address = then == u("no address") ? QString() : service.base_address();
        bool played = false;
        // Runs just after the timer's own handler.
        connect(w->Timer1, &QTimer::timeout, this, [&] { played = played || w->MediaPlayer2->is_playing(); });
        QVERIFY(ouvir(u("Boa noite")));
        QTest::qWait(300);
        // Playback is sampled on every timer tick, so even a brief start would set played.
        QVERIFY(!played);
        QVERIFY(!w->MediaPlayer2->is_playing());
        QVERIFY(!w->MediaPlayer2->is_open());
        // The count stays at 1, so the failed reading sends no further end notice.
        QCOMPARE(ended.count(), 1);
        QVERIFY(w->btnPlay->isEnabled());
        QVERIFY(quiet.messages.isEmpty());
        if (error_page) {
            QFile saved(speech_audio_file());
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // The service's HTML answer is saved in place of audio but is never opened for
            // playback.
            QVERIFY(saved.readAll().startsWith("<!DOCTYPE html>"));
            QCOMPARE(service.requests(), QStringList{u("/corvelo/?versao=1.0+Beta+44&ler_texto=Boa+noite")});
        } else {
            // Without a service or an address, no file exists afterwards, not even the one the
            // earlier reading left.
            QVERIFY(!QFile::exists(speech_audio_file()));
        }
    }
};

QTEST_MAIN(TestOnlineWindow)
#include "test_online_window.moc"
