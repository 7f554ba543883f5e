#pragma once

// The program's HTTP client: every web request of the program goes through these routines.
//
// Over libcurl: http and https only (https with the certificate and host-name checks),
// redirects followed up to a limit (never from https to http), a connect time-out and a total
// time-out, and a limit on the size of the response body. A request that cannot be made (an
// empty or malformed address, a failed connection, a time-out, a body over the limit) is a
// failure; a response with an error status is not: its body counts as the answer.
//
// The routines keep no state between calls and may run on several threads at once. A request
// runs on the calling thread until it ends; `cancel`, when given, is polled while it runs and
// ends it as a failure as soon as it is set.

#include <QByteArray>
#include <QString>
#include <atomic>

namespace corvelo {

struct HttpOptions {
    int connect_timeout_ms = 10000;
    int total_timeout_ms = 10000;
    int max_redirects = 5;
    qint64 max_body_bytes = 4 * 1024 * 1024;
    const std::atomic_bool *cancel = nullptr;
};

struct HttpResponse {
    // The request reached a server and its whole response came back.
    bool completed = false;
    int status = 0;          // the HTTP status; 0 without a response
    QByteArray body;         // the body (empty unless completed)
    QByteArray content_type; // the Content-Type header, as sent
    QString error;           // why it failed (not shown to the user)
};

// An address the client accepts: absolute, http or https, with a host.
bool is_valid_http_address(const QString &url);

// A GET request of the address.
HttpResponse http_get(const QString &url, const HttpOptions &options = {});

// The body of the response as text (the charset of its Content-Type, UTF-8 by default),
// whatever its status; "" on any failure.
QString http_get_text(const QString &url, const HttpOptions &options = {});
// The body of a response as http_get_text gives it (a charset the toolkit does not know reads
// as UTF-8).
QString response_text(const HttpResponse &response);

// Saves the body of a completed response (any status) into the file, created or emptied
// first; after a failure the file is neither created nor touched. True when it was written.
bool http_download_to_file(const QString &url, const QString &file, const HttpOptions &options = {});

} // namespace corvelo
