#pragma once

// The check for a newer version of the program against the maker's web service.
//
// The request is the service's base address followed by the URL-encoded version text (and a
// fixed suffix in advanced mode); the answer is the response text without blanks and control
// characters at either end. Two checks use it: the automatic one of the main window (once per
// run, when the first subtitle is opened) and the manual one of the options frame
// ("Verificar"); both run the request on an OnlineWorker and tell the user on the main thread.

#include <QString>
#include <atomic>

namespace corvelo {

// What an answer of the update check means.
enum class UpdateAnswer {
    Failed,     // the error marker, or "" (no answer)
    UpToDate,   // "ok"
    NewVersion, // the new-version marker
    Message,    // anything else: the service's own message, shown as it is
};

// The update request's address: base + "1.0%20Beta%2044" (+ the suffix in advanced mode).
QString update_request_address(const QString &service_address, bool advanced);

// The text without the blanks and control characters (up to U+0020) at either end.
QString trim_update_answer(const QString &text);

// Runs the request (blocking: call it from a worker) and gives the trimmed answer: "" when
// the request failed, the error marker when no request could be built (an empty or malformed
// service address).
QString verifica_updates(const QString &service_address, bool advanced,
                         const std::atomic_bool *cancel = nullptr);

UpdateAnswer classify_update_answer(const QString &answer);

// The old-version notice (main thread): OK opens the download page on the desktop.
void show_old_version_notice();

} // namespace corvelo
