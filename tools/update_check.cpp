/*
 * Builds the update-check address from the service base and the program's version, runs it as a
 * size-capped, cancellable HTTP GET, and sorts the trimmed reply into one of four outcomes.
 * verifica_updates chains update_request_address, the address check, http_get_text and
 * trim_update_answer. classify_update_answer then reads that result, so the error marker returned
 * for a bad address lands in Failed just as an empty reply does. show_old_version_notice stands
 * apart and only asks the user whether to open the download page.
 */
#include "tools/update_check.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"
#include "foundation/ui_services.h"
#include "foundation/version.h"
#include "tools/http_client.h"
#include "tools/online_texts.h"

namespace corvelo {

QString update_request_address(const QString &service_address, bool advanced)
{
    // The encoded version is appended straight to the base, so the base must end where the version
    // parameter's value begins.
    QString address = service_address + url_params_encode(to_qstring(version_text));
    if (advanced)
        address += to_qstring(texts::update_advanced_suffix);
    return address;
}

QString trim_update_answer(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to 0x20 counts as blank (space, tab, CR, LF and other controls): "\r\nok
    // \n" gives "ok", and an all-blank text leaves begin == end and gives "".
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString verifica_updates(const QString &service_address, bool advanced, const std::atomic_bool *cancel)
{
    const QString address = update_request_address(service_address, advanced);
    // An empty base is refused even though the address built from it might still pass the check.
    if (service_address.isEmpty() || !is_valid_http_address(address))
        return to_qstring(texts::update_error_marker);
    HttpOptions options;
    options.max_body_bytes = 64 * 1024; // a short answer, or an error page
    options.cancel = cancel;
    return trim_update_answer(http_get_text(address, options));
}

UpdateAnswer classify_update_answer(const QString &answer)
{
    // An empty reply and the error marker are both Failed. Any text matching none of the three
    // fixed texts is passed on as the service's own message.
    if (answer.isEmpty() || answer == to_qstring(texts::update_error_marker))
        return UpdateAnswer::Failed;
    if (answer == to_qstring(texts::update_answer_ok))
        return UpdateAnswer::UpToDate;
    if (answer == to_qstring(texts::update_new_version_marker))
        return UpdateAnswer::NewVersion;
    return UpdateAnswer::Message;
}

void show_old_version_notice()
{
    const QString text = to_qstring(texts::old_version_text) + QLatin1Char('\n') + to_qstring(texts::old_version_second_line);
    // The page opens only when the user confirms the dialog, which is titled with the program
    // name.
    if (ui().confirm(text, to_qstring(program_name)))
        shell_open(to_qstring(texts::download_page));
}

} // namespace corvelo
