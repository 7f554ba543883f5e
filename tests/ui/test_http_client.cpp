// The HTTP client: bodies whatever the status, the size limit, redirects and their limit,
// certificate checks, refused addresses, cancelling, and the download that touches no file
// after a failure.
#include "online_service_fixture.h"
#include "tools/http_client.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

using namespace corvelo;
using online_test::python_program;
using online_test::wait_for;

namespace {

// Turns UTF-8 literals into QString values for the URLs and texts below.
QString u(const char *s) { return QString::fromUtf8(s); }

// Answers every request with the response that `reply` makes of its request line.
class CannedServer : public QTcpServer {
public:
    // Called once per request with the request's first line, and its return value is written back
    // as the raw response.
    std::function<QByteArray(const QByteArray &request_line)> reply;
    // Every request line received, in arrival order. The tests compare this list to check what the
    // client actually sent.
    QList<QByteArray> request_lines;

    CannedServer()
    {
        // Port 0 lets the system pick a free local port, and url() reads it back through
        // serverPort.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The first chunk read is taken as the request head. Once the response is
                    // written the connection is closed, which gives one response per connection.
                    const QByteArray head = s->readAll();
                    const QByteArray line = head.left(head.indexOf("\r\n"));
                    request_lines << line;
                    s->write(reply(line));
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char *path = "/") const
    {
        // The path is appended exactly as given, so tests can control the request target byte for
        // byte.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(u(path));
    }
};

QByteArray response(int status, const QByteArray &body, const QByteArray &extra = {})
{
    // Builds a complete response with reason "X". For example response(200, "ok") gives "HTTP/1.1
    // 200 X", Connection: close, Content-Length: 2, any extra header lines, a blank line, then
    // "ok".
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n" + extra + "\r\n" + body;
}

// Runs the request on a thread of its own while this thread serves the canned server.
template <typename F>
auto off_thread(F f)
{
    auto result = std::async(std::launch::async, f);
    // The zero-second wait_for only polls whether the future is ready, with an overall bound of
    // 60000 ms. get() then returns the response or rethrows.
    wait_for([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000);
    return result.get();
}

} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    void the_body_counts_whatever_the_status()
    {
        CannedServer server;
        server.reply = [](const QByteArray &) {
            return response(503, "Em manuten\xe7\xe3o", "Content-Type: text/plain; charset=ISO-8859-1\r\n");
        };
        // A 503 still gives completed true along with its status. The request line also shows the
        // query's percent-escape sent unchanged.
        const HttpResponse r = off_thread([&] { return http_get(server.url("/a?b=1%20c")); });
        QVERIFY(r.completed);
        QCOMPARE(r.status, 503);
        QCOMPARE(server.request_lines, QList<QByteArray>{"GET /a?b=1%20c HTTP/1.1"});
        // The body is ISO-8859-1 per its Content-Type header, and http_get_text is expected to
        // return it decoded as "Em manutenção".
        QCOMPARE(off_thread([&] { return http_get_text(server.url()); }), u("Em manutenção"));
    }

    void the_request_line_is_sent_as_given()
    {
        CannedServer server;
        server.reply = [](const QByteArray &) { return response(200, "ok"); };
        // Reserved and sub-delimiter characters, plus a backslash, must reach the server with no
        // re-escaping.
        off_thread([&] { return http_get(server.url("/?t=Ol%c3%a1+mundo!()*-._~\\")); });
        QCOMPARE(server.request_lines, QList<QByteArray>{"GET /?t=Ol%c3%a1+mundo!()*-._~\\ HTTP/1.1"});
    }

    void a_body_over_the_limit_is_a_failure()
    {
        CannedServer server;
        server.reply = [](const QByteArray &) { return response(200, QByteArray(5000, 'x')); };
        HttpOptions small;
        small.max_body_bytes = 4000;
        // A limit of 4000 refuses a 5000-byte body, while a limit of 5000 accepts it. The limit is
        // therefore inclusive.
        QVERIFY(!off_thread([&] { return http_get(server.url(), small); }).completed);
        small.max_body_bytes = 5000;
        QCOMPARE(off_thread([&] { return http_get(server.url(), small); }).body.size(), 5000);
    }

    void redirects_are_followed_up_to_the_limit()
    {
        CannedServer server;
        server.reply = [&server](const QByteArray &line) {
            // Parses N from "GET /N HTTP/1.1" by taking characters from index 5 up to the next
            // space. For example "GET /3 HTTP/1.1" gives 3.
            const int n = line.mid(5, line.indexOf(' ', 5) - 5).toInt(); // "GET /N HTTP/1.1"
            if (n == 0)
                return response(200, "fim");
            return response(302, "", "Location: " + server.url("/").toUtf8() + QByteArray::number(n - 1) + "\r\n");
        };
        // /3 means three redirects, /2, /1 and /0, before the 200 "fim". /9 needs nine and must
        // fail, so the client's limit lies between three and eight.
        const HttpResponse three = off_thread([&] { return http_get(server.url("/3")); });
        QVERIFY(three.completed);
        QCOMPARE(three.body, QByteArray("fim"));
        QVERIFY(!off_thread([&] { return http_get(server.url("/9")); }).completed);
    }

    void refused_addresses_make_no_request_data()
    {
        // Each row is refused before any connection is made: an empty or relative address, one
        // with no host, a non-HTTP scheme, a blank, or an embedded CRLF.
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << u("/corvelo/?versao=");
        QTest::newRow("no host") << u("http:///x");
        QTest::newRow("file") << u("file:///etc/passwd");
        QTest::newRow("ftp") << u("ftp://127.0.0.1/");
        QTest::newRow("blank") << u("http://127.0.0.1/a b");
        QTest::newRow("line break") << u("http://127.0.0.1/a\r\nX-Injected: 1");
    }
    void refused_addresses_make_no_request()
    {
        QFETCH(QString, address);
        QVERIFY(!is_valid_http_address(address));
        // A refused address gives status 0 and an incomplete response, and http_get_text gives an
        // empty string.
        const HttpResponse r = http_get(address);
        QVERIFY(!r.completed);
        QCOMPARE(r.status, 0);
        QCOMPARE(http_get_text(address), QString());
    }

    void a_certificate_that_is_not_trusted_is_refused()
    {
        QTemporaryDir dir;
        const QString key = dir.filePath(u("chave.pem")), cert = dir.filePath(u("cert.pem"));
        QProcess openssl;
        // Makes a one-day self-signed certificate for CN 127.0.0.1. The test needs openssl, and
        // later Python, on the machine running it.
        openssl.start(u("openssl"), {u("req"), u("-x509"), u("-newkey"), u("rsa:2048"), u("-nodes"), u("-keyout"),
                                     key, u("-out"), cert, u("-days"), u("1"), u("-subj"), u("/CN=127.0.0.1")});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        // Binds to learn a free port, then closes so the Python server can bind that same port.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const int port = probe.serverPort();
        probe.close();
        const QString script = QStringLiteral(
            "import http.server, ssl\n"
            "s = http.server.HTTPServer(('127.0.0.1', %1), http.server.SimpleHTTPRequestHandler)\n"
            "c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); c.load_cert_chain('%2', '%3')\n"
            "s.socket = c.wrap_socket(s.socket, server_side=True)\n"
            "print('pronto', flush=True); s.serve_forever()\n").arg(port).arg(cert, key);
        QProcess server;
        server.setWorkingDirectory(dir.path());
        server.start(python_program(), {u("-c"), script});
        // The script prints "pronto" only after the socket is wrapped in TLS, so readable output
        // means the server is ready.
        QVERIFY(server.waitForReadyRead(60000));
        // Called directly on this thread, because the server runs in its own process and needs no
        // event loop here.
        const HttpResponse r = http_get(QStringLiteral("https://127.0.0.1:%1/").arg(port));
        // The server is stopped before the checks, so a failing check does not leave it running.
        server.kill();
        server.waitForFinished();
        QVERIFY(!r.completed);
        QVERIFY2(r.error.contains(u("certificate"), Qt::CaseInsensitive), qPrintable(r.error));
    }

    void cancelling_ends_a_request_that_waits()
    {
        // This server accepts connections but never answers, so only the cancel flag can end the
        // request.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        std::atomic_bool cancel = false;
        HttpOptions options;
        options.cancel = &cancel;
        auto pending = std::async(std::launch::async, [&] {
            return http_get(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()), options);
        });
        // The 300 ms pause lets the request start waiting before cancel is set. The clock then
        // measures how long the request takes to stop once cancelled.
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        cancel = true;
        QVERIFY(pending.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        QVERIFY(!pending.get().completed);
        QVERIFY(clock.elapsed() < 5000);
    }

    void a_download_writes_the_file_only_after_a_whole_response()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u("fala.som"));
        CannedServer server;
        server.reply = [](const QByteArray &) { return response(404, "<html>404</html>"); };
        // A 404 body is still a whole response, so it is written and the call returns true.
        QVERIFY(off_thread([&] { return http_download_to_file(server.url(), file); }));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<html>404</html>"));
        f.close();

        // A response cut short leaves the file as it was.
        server.reply = [](const QByteArray &) {
            // Content-Length promises 100 bytes but only 6 are sent before the close. The download
            // must fail and leave the earlier file content in place.
            return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nmetade");
        };
        QVERIFY(!off_thread([&] { return http_download_to_file(server.url(), file); }));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<html>404</html>"));
        f.close();
        // No service: no file made.
        const QString other = dir.filePath(u("outro.som"));
        // Nothing is expected to listen on port 1, so the call fails and no file is created.
        QVERIFY(!http_download_to_file(u("http://127.0.0.1:1/"), other));
        QVERIFY(!QFile::exists(other));
    }
};

QTEST_MAIN(TestHttpClient)
#include "test_http_client.moc"
