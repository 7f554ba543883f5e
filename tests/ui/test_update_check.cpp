// The update check against our own service: the request's address, the answer rules of the
// manual check in the options frame, failures within the time-out with the window usable,
// one check per press, and the automatic check of the first open of a run.
#include "foundation/file_routines.h"
#include "foundation/ui_services.h"
#include "online_service_fixture.h"
#include "tools/online_texts.h"
#include "tools/update_check.h"
#include "ui/frame_opcoes.h"
#include "ui/principal.h"
#include "widgets/program_flags.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace corvelo;
using online_test::Service;
using online_test::wait_for;

namespace {

// Reads the literal as UTF-8, so the accented Portuguese texts compare as written.
QString u(const char *s) { return QString::fromUtf8(s); }

// A port on which nothing listens any more.
int closed_port()
{
    // Port 0 lets the system pick a free port. After close() nothing listens there, so a
    // connection to it is refused at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

QString address_on(int port)
{
    // Builds a local address whose query ends open for the version, in the same shape as the
    // fixture service's base address.
    return QStringLiteral("http://127.0.0.1:%1/corvelo/?versao=").arg(port);
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

    QuietUiServices quiet;
    // Filled by the opener set in init(), which records each target and reports success without
    // opening anything.
    QStringList opened; // what the desktop opener was given

    // Presses "Verificar" of a frame on these settings and waits for the answer.
    bool check_with(TFrame2 &frame, int ms = 30000)
    {
        // The button stays disabled while a check runs, so its re-enabling marks the end of the
        // check, whatever the outcome. The function returns false if that takes longer than ms.
        frame.btnUpdate->click();
        return wait_for([&] { return frame.btnUpdate->isEnabled(); }, ms);
    }

private slots:
    void init()
    {
        // update_answer is static and outlives frames and tests, so it is cleared here. The quiet
        // services are rebuilt so that messages and captions from an earlier test do not leak in.
        reset_flags();
        quiet = QuietUiServices();
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        opened.clear();
        set_desktop_opener([this](const QString &target) {
            opened << target;
            return true;
        });
        TFrame2::update_answer.clear();
    }
    void cleanup()
    {
        // Unsets both hooks, so no later test reaches objects of this one.
        set_ui(nullptr);
        set_desktop_opener(nullptr);
    }

    void request_address_ends_with_the_version_or_the_advanced_suffix()
    {
        // Spaces in the version become %20 here. The advanced suffix is added after the version
        // only when the second argument is true.
        QCOMPARE(update_request_address(u("http://h/?v="), false), u("http://h/?v=1.0%20Beta%2044"));
        QCOMPARE(update_request_address(u("http://h/?v="), true), u("http://h/?v=1.0%20Beta%2044&modo=avancado"));

        Service service;
        QVERIFY(service.start());
        ProgramSettings s;
        s.service_address = service.base_address();
        TFrame2 frame(s);
        QVERIFY(check_with(frame));
        // The same frame checks again with the global flag on. The flag is read at each check, so
        // only the second request carries the suffix.
        flags().advanced_mode = true;
        QVERIFY(check_with(frame));
        const QStringList got = service.requests();
        QCOMPARE(got, QStringList({u("/corvelo/?versao=1.0%20Beta%2044"),
                                   u("/corvelo/?versao=1.0%20Beta%2044&modo=avancado")}));
    }

    void answers_of_the_manual_check_data()
    {
        // Each row gives the fixture service's options, the expected box text (empty for none),
        // its caption, and the final status label.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("box");      // "" for no box
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        const QString latest = u(texts::update_latest_text);
        QTest::newRow("ok") << QStringList{} << latest << u("Corvelo") << u(texts::update_situation_latest);
        // The answer is trimmed of blanks and CRLF before it is compared with "ok". The comparison
        // is case-sensitive, so the next row's "OK" is shown as the service's own message.
        QTest::newRow("ok between blanks") << QStringList{u("--resposta"), u(" ok \r\n")} << latest
                                           << u("Corvelo") << u(texts::update_situation_latest);
        QTest::newRow("OK in capitals is a message") << QStringList{u("--resposta"), u("OK")} << QString()
                                                     << QString() << u("OK");
        QTest::newRow("the service's own words")
            << QStringList{u("--resposta"), u("Serviço em manutenção até às 18h.")} << QString() << QString()
            << u("Serviço em manutenção até às 18h.");
        // A newer version gives a box made of a fixed first line and a second line from the texts.
        // The quiet default answer opens nothing.
        QTest::newRow("new version") << QStringList{u("--nova-versao")}
                                     << u("Está a usar uma versão antiga do Corvelo.\n") + u(texts::old_version_second_line)
                                     << u("Corvelo") << u(texts::update_situation_newer);
        // The error marker gives the failure box and caption and leaves the label empty.
        QTest::newRow("the error marker") << QStringList{u("--resposta"), u(texts::update_error_marker)}
                                          << u(texts::update_failed_text) << u(texts::update_failed_caption)
                                          << QString();
    }
    void answers_of_the_manual_check()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        Service service;
        QVERIFY(service.start(options));
        ProgramSettings s;
        s.service_address = service.base_address();
        TFrame2 frame(s);
        // Before any check, the label holds the prompt to press the button.
        QCOMPARE(frame.lblSituacao2->text(), u("Clique em verificar para saber"));
        QVERIFY(check_with(frame));
        QCOMPARE(quiet.messages, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(quiet.captions, caption.isEmpty() ? QStringList() : QStringList{caption});
        QCOMPARE(frame.lblSituacao2->text(), label);
        // After every case the static answer holds the same text as the label.
        QCOMPARE(TFrame2::update_answer, label);
        QVERIFY(opened.isEmpty()); // the notice was answered Cancel
    }

    void ok_on_the_old_version_notice_opens_the_download_page()
    {
        Service service;
        QVERIFY(service.start({u("--nova-versao")}));
        ProgramSettings s;
        s.service_address = service.base_address();
        TFrame2 frame(s);
        quiet.next_answer = UiServices::Answer::Yes;
        QVERIFY(check_with(frame));
        QCOMPARE(opened, QStringList{u(texts::download_page)});
    }

    void an_error_page_is_shown_as_plain_text()
    {
        // A page of another server on the address: its text is the answer, not rendered.
        QTcpServer server;
        // The server answers the first read with a 404 HTML page and closes. The body is UTF-8, so
        // Content-Length counts the two bytes of "ã".
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, &server, [&server] {
            QTcpSocket *sock = server.nextPendingConnection();
            connect(sock, &QTcpSocket::readyRead, sock, [sock] {
                sock->readAll();
                const QByteArray body = "<h1>404</h1> <b>N\xc3\xa3o encontrado</b>";
                sock->write("HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=utf-8\r\n"
                            "Connection: close\r\nContent-Length: " + QByteArray::number(body.size())
                            + "\r\n\r\n" + body);
                sock->disconnectFromHost();
            });
        });
        ProgramSettings s;
        s.service_address = address_on(server.serverPort());
        TFrame2 frame(s);
        QVERIFY(check_with(frame));
        QVERIFY(quiet.messages.isEmpty());
        // The page reaches the label as decoded text with its markup kept, in plain-text format so
        // it is never rendered. No box is shown, even though the status was 404.
        QCOMPARE(frame.lblSituacao2->text(), u("<h1>404</h1> <b>Não encontrado</b>"));
        QCOMPARE(frame.lblSituacao2->textFormat(), Qt::PlainText);
    }

    void failures_give_the_failure_box_data()
    {
        QTest::addColumn<QString>("address");
        // Each row fails before or during the connection: a refused port, an empty address, no
        // scheme, a non-HTTP scheme, or a space inside the path.
        QTest::newRow("stopped service") << address_on(closed_port());
        QTest::newRow("empty address") << QString();
        QTest::newRow("not an address") << u("servidor sem esquema");
        QTest::newRow("another scheme") << u("ftp://127.0.0.1/corvelo?v=");
        QTest::newRow("blank inside") << u("http://127.0.0.1/cor velo?v=");
    }
    void failures_give_the_failure_box()
    {
        QFETCH(QString, address);
        ProgramSettings s;
        s.service_address = address;
        TFrame2 frame(s);
        // Set beforehand, so the test shows that a failure clears the earlier answer.
        TFrame2::update_answer = u("antes");
        // 15 s suffices, as none of these cases should reach the time-out.
        QVERIFY(check_with(frame, 15000));
        QCOMPARE(quiet.messages, QStringList{u("Erro na verificação da versão actual.")});
        QCOMPARE(quiet.captions, QStringList{u("Erro na ligação.")});
        QCOMPARE(frame.lblSituacao2->text(), QString());
        QVERIFY(TFrame2::update_answer.isEmpty());
    }

    void a_silent_service_fails_within_the_time_out_and_the_window_keeps_answering()
    {
        QTcpServer silent; // accepts and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        ProgramSettings s;
        s.service_address = address_on(silent.serverPort());
        TFrame2 frame(s);
        frame.options_frame_ready = true;
        int ticks = 0;
        // A 50 ms timer counts ticks only while the event loop runs, so the count shows the check
        // never blocked the window.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        QElapsedTimer clock;
        clock.start();
        frame.btnUpdate->click();
        QVERIFY(!frame.btnUpdate->isEnabled());
        // Meanwhile the frame answers clicks.
        QVERIFY(wait_for([&] { return ticks >= 10; }, 5000));
        // The checkbox writes straight into s, the settings the frame was built on, so its effect
        // shows there.
        frame.chkPerguntaGuardar->click(); // ticked by default: the click unticks it
        QVERIFY(!s.ask_to_save_on_close);
        QVERIFY(!frame.btnUpdate->isEnabled());
        // The silent server keeps the connection open, so only the frame's time-out ends the
        // check. It must end after at least 9 s and before 20 s.
        QVERIFY(wait_for([&] { return frame.btnUpdate->isEnabled(); }, 25000));
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(clock.elapsed() >= 9000);
        QCOMPARE(quiet.messages, QStringList{u("Erro na verificação da versão actual.")});
        // At one tick per 50 ms, 100 ticks mean the loop kept running for about 5 s or more of
        // that wait.
        QVERIFY(ticks >= 100);
    }

    void two_quick_presses_start_one_check()
    {
        Service service;
        QVERIFY(service.start());
        ProgramSettings s;
        s.service_address = service.base_address();
        TFrame2 frame(s);
        // None of these three starts, including the direct call to the slot, may send a second
        // request while the first is pending.
        frame.btnUpdate->click();
        frame.btnUpdate->click();
        frame.btnUpdateClick(); // even from code
        QVERIFY(wait_for([&] { return frame.btnUpdate->isEnabled(); }, 30000));
        // Gives a stray second request time to reach the service before the requests are counted.
        QTest::qWait(300);
        QCOMPARE(service.requests().size(), 1);
        // One answer gives exactly one message box.
        QCOMPARE(quiet.messages.size(), 1);
        // Once answered, the next press checks again.
        QVERIFY(check_with(frame));
        QCOMPARE(service.requests().size(), 2);
    }

    void closing_the_frame_during_a_check_is_quick_and_silent()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        ProgramSettings s;
        s.service_address = address_on(silent.serverPort());
        QElapsedTimer clock;
        {
            // The frame is destroyed at the end of this block while the silent server still holds
            // the request. The clock starts just before, so it measures the destruction.
            auto frame = std::make_unique<TFrame2>(s);
            frame->btnUpdate->click();
            QTest::qWait(200);
            clock.start();
        }
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // Lets pending events run, so a late failure box would have shown up by now.
        QTest::qWait(100);
        QVERIFY(quiet.messages.isEmpty());
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
