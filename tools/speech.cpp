/*
 * Builds the speech request by hand. The editor text is flattened and stripped of tags. It and the
 * version text are then percent-encoded by url_encode_utf8 and joined to the service address.
 * download_speech deletes the previous audio file and saves the new answer through the shared HTTP
 * client.
 */
#include "tools/speech.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "foundation/version.h"
#include "tools/http_client.h"
#include "tools/online_texts.h"

#include <QDir>

namespace corvelo {

namespace {

void append_byte(QString &out, unsigned byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += QLatin1Char('%');
    // High nibble first, in lower-case hexadecimal: 0xC3 gives "%c3".
    out += QLatin1Char(digits[(byte >> 4) & 0xF]);
    out += QLatin1Char(digits[byte & 0xF]);
}

bool kept_as_is(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!()*-.\\_~").contains(QChar(c));
}

} // namespace

QString url_encode_utf8(const QString &text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (kept_as_is(c)) {
            out += ch;
        } else if (c == u' ') {
            out += QLatin1Char('+');
        } else if (c < 0x80) {
            append_byte(out, c);
        } else if (c < 0x800) {
            // Two-byte UTF-8 from one unit: "é" (U+00E9) gives 0xC3 and 0xA9, written "%c3%a9".
            append_byte(out, 0xC0 | (c >> 6));
            append_byte(out, 0x80 | (c & 0x3F));
        } else {
            append_byte(out, 0xE0 | (c >> 12));
            append_byte(out, 0x80 | ((c >> 6) & 0x3F));
            append_byte(out, 0x80 | (c & 0x3F));
        }
    }
    return out;
}

QString prepare_speech_text(const QString &editor_text)
{
    QString text = editor_text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Line breaks become spaces before the tags go, so "{x}Olá <b>a</b>\r\nAdeus" ends as "Olá a
    // Adeus".
    text = remove_between_delimiters(text, QStringLiteral("{"), QStringLiteral("}"), 1);
    return remove_between_delimiters(text, QStringLiteral("<"), QStringLiteral(">"), 1);
}

QString speech_request_address(const QString &service_address, const QString &prepared_text)
{
    return service_address + url_encode_utf8(to_qstring(version_text))
           + to_qstring(texts::speech_text_parameter) + url_encode_utf8(prepared_text);
}

QString speech_audio_file()
{
    return QDir(temp_folder()).filePath(to_qstring(texts::speech_audio_file_name));
}

void download_speech(const QString &service_address, const QString &editor_text,
                     const std::atomic_bool *cancel)
{
    const QString address = speech_request_address(service_address, prepare_speech_text(editor_text));
    const QString file = speech_audio_file();
    // The old file is deleted before the empty-address check, so with no service address no
    // earlier audio is left to be played again.
    delete_file_if_exists(file);
    if (service_address.isEmpty())
        return;
    HttpOptions options;
    // Raises the 4 MiB default of HttpOptions; a longer answer fails the download, and no file is
    // written.
    options.max_body_bytes = 16 * 1024 * 1024; // minutes of speech
    options.cancel = cancel;
    http_download_to_file(address, file, options);
}

} // namespace corvelo
