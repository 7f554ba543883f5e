/*
 * Runs every GET through its own libcurl easy handle. The address is checked first, then the
 * handle is set up from HttpOptions. Three callbacks share one Transfer record: it collects the
 * body, keeps the final Content-Type and polls the cancel flag. http_get turns the outcome into an
 * HttpResponse. http_get_text decodes that body by its charset through response_text, and
 * http_download_to_file writes it through a QSaveFile.
 */
#include "tools/http_client.h"

#include "foundation/version.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace corvelo {

namespace {

void init_curl_once()
{
    // curl_global_init must run once per process before any handle is made; call_once lets several
    // threads start their first requests together and still run it a single time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    QByteArray body;
    QByteArray content_type;
    qint64 limit = 0;
    bool too_large = false;
    const std::atomic_bool *cancel = nullptr;
};

size_t on_body(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    // A chunk that would take the body past the limit is refused whole. With the default 4 MiB
    // limit, 4,194,000 bytes held plus a 500-byte chunk gives 4,194,500 > 4,194,304. A body of
    // exactly the limit is kept.
    if (t->body.size() + qint64(n) > t->limit) {
        t->too_large = true;
        return 0; // ends the transfer with an error
    }
    t->body.append(data, qsizetype(n));
    return n;
}

size_t on_header(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    const QByteArray line(data, qsizetype(n));
    const int colon = line.indexOf(':');
    // Only the header's name is compared, case-insensitively, so "Content-Type: text/html" and
    // "content-type:text/html" both give "text/html". trimmed() also drops the line's CR LF.
    if (colon > 0 && line.left(colon).trimmed().toLower() == "content-type")
        t->content_type = line.mid(colon + 1).trimmed();
    else if (line.startsWith("HTTP/"))
        t->content_type.clear(); // a new response (after a redirect) starts
    return n;
}

int on_progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *t = static_cast<const Transfer *>(user);
    // A non-zero answer makes libcurl abort the transfer, so curl_easy_perform returns an error.
    // This runs only because CURLOPT_NOPROGRESS is set to 0 below.
    return (t->cancel && t->cancel->load()) ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};

// The charset parameter of a Content-Type value, lower-cased; "" when none.
QByteArray charset_of(const QByteArray &content_type)
{
    for (QByteArray part : content_type.split(';')) {
        part = part.trimmed();
        // Example: "text/plain; Charset=\"ISO-8859-1\"" gives the part "Charset=\"ISO-8859-1\"",
        // then "\"iso-8859-1\"" after the prefix, then "iso-8859-1" once the quotes are taken off.
        // The first charset part wins.
        if (part.toLower().startsWith("charset=")) {
            QByteArray v = part.mid(8).trimmed().toLower();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

} // namespace

bool is_valid_http_address(const QString &url)
{
    if (url.isEmpty())
        return false;
    for (QChar ch : url)
        if (ch.unicode() <= 0x20 || ch.unicode() == 0x7f)
            return false;
    const QUrl u(url);
    if (!u.isValid() || u.isRelative() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

HttpResponse http_get(const QString &url, const HttpOptions &options)
{
    HttpResponse out;
    if (!is_valid_http_address(url)) {
        out.error = QStringLiteral("invalid address");
        return out;
    }
    init_curl_once();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        out.error = QStringLiteral("no curl handle");
        return out;
    }
    Transfer t;
    t.limit = options.max_body_bytes;
    t.cancel = options.cancel;
    // Sent as given: the callers' encoders decide every byte of the request line.
    const QByteArray address = url.toUtf8();
    const bool secure = url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    // The agent is the program name, a slash and the version text with spaces turned into dashes,
    // so a version "1.0 Beta" is sent as "1.0-Beta".
    const QByteArray agent = QByteArray(program_name) + '/' + QByteArray(version_text).replace(' ', '-');
    char error_text[CURL_ERROR_SIZE] = {0};

    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // With max_redirects at 0, redirects are not followed and the 3xx response itself is the
    // answer.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.max_redirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(options.max_redirects));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(options.connect_timeout_ms));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options.total_timeout_ms));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L); // worker threads: no SIGALRM for time-outs
    // Lets libcurl refuse early a body whose announced size is over the limit. That failure
    // carries libcurl's own message, not "response too large", which only the write callback sets.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.max_body_bytes));
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, ""); // what libcurl can decode
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    out.status = int(status);
    if (code != CURLE_OK) {
        out.error = t.too_large ? QStringLiteral("response too large")
                                : QString::fromUtf8(*error_text ? error_text : curl_easy_strerror(code));
        return out;
    }
    // A status of 0 means no HTTP response arrived, so the call counts as not completed and the
    // collected body is dropped.
    out.completed = status != 0;
    if (out.completed) {
        out.body = std::move(t.body);
        out.content_type = t.content_type;
    }
    return out;
}

QString http_get_text(const QString &url, const HttpOptions &options)
{
    const HttpResponse r = http_get(url, options);
    return r.completed ? response_text(r) : QString();
}

QString response_text(const HttpResponse &r)
{
    const QByteArray charset = charset_of(r.content_type);
    // Both spellings of UTF-8 and an absent charset skip the decoder. An unknown name gives an
    // invalid decoder and also falls back to UTF-8.
    if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(r.body);
    }
    return QString::fromUtf8(r.body);
}

bool http_download_to_file(const QString &url, const QString &file, const HttpOptions &options)
{
    const HttpResponse r = http_get(url, options);
    if (!r.completed)
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a short
    // write or a failed commit leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(r.body) != r.body.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace corvelo
