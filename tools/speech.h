#pragma once

// Reading a subtitle aloud: the request to the speech service and the audio file it saves.
//
// The service lives on the update check's base address: the request is that address, the
// version text and the text to speak, both through url_encode_utf8, with a fixed parameter
// between them. The answer's body is saved to speech_audio_file() whatever it holds; the
// player decides whether it is audio.

#include <QString>
#include <atomic>

namespace corvelo {

// Each UTF-16 unit in turn: A-Z, a-z, 0-9 and ! ( ) * - . \ _ ~ kept; a space "+"; any
// other unit below 128 "%xx"; one from 128 up the "%xx" of each byte of its two- or
// three-byte UTF-8 form (lower-case hexadecimal), so a surrogate pair gives two three-byte
// sequences.
QString url_encode_utf8(const QString &text);

// The editor's text as it is spoken: every CR LF one space, then every span from "{" to the
// next "}" and every span from "<" to the next ">" deleted.
QString prepare_speech_text(const QString &editor_text);

// base + url_encode_utf8("1.0 Beta 44") + the text parameter + url_encode_utf8(text).
QString speech_request_address(const QString &service_address, const QString &prepared_text);

// The one file that every request saves its answer to, in the private temporary folder.
QString speech_audio_file();

// The worker's body: the request for the editor's text, the earlier file deleted, the answer
// saved when one comes. Blocking.
void download_speech(const QString &service_address, const QString &editor_text,
                     const std::atomic_bool *cancel = nullptr);

} // namespace corvelo
