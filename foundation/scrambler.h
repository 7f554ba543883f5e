#pragma once

#include <QByteArray>
#include <QString>

#include "foundation/foundation_texts.h"

// The string scrambler: AES-CBC (zero vector, zero-filled blocks) over the data with a fixed
// marker appended, then base64, reversed, with "=" "/" "+" written as "." "!" "?".
// Key: the pass phrase zero-extended to a multiple of 32 bytes; 128, 192 or 256 bits by the
// pass phrase's length (up to 16, up to 24, more). Same input, same output.

namespace corvelo {

// The default pass phrase (a setting may hold another; callers pass it).
inline QByteArray default_pass_phrase()
{
    return QByteArray(texts::builtin_pass_phrase);
}

// Never fails.
QByteArray encrypt_string(const QByteArray &data, const QByteArray &pass_phrase = default_pass_phrase());
// The data back; "" when the text is not of the scrambled form, was cut short, or was made with
// another pass phrase (the decrypted data does not end with the marker). Runs of apostrophes in
// the result become one.
QByteArray decrypt_string(const QByteArray &scrambled, const QByteArray &pass_phrase = default_pass_phrase());
// decrypt_string of the text taken as ANSI bytes, back to text through ANSI; "" for anything
// that does not decrypt.
QString decode_scrambled_text(const QString &text, const QByteArray &pass_phrase = default_pass_phrase());
// The text to ANSI bytes, encrypted, as text (the counterpart of decode_scrambled_text).
QString encode_scrambled_text(const QString &text, const QByteArray &pass_phrase = default_pass_phrase());

// Helpers of the scrambler.
QByteArray pad_with_zeros(const QByteArray &bytes, int block);
QString reverse_string(const QString &text);
QString scramble_base64_text(const QString &text);
QString unscramble_base64_text(const QString &text);
QByteArray strip_trailing_zeros(const QByteArray &bytes);
QString collapse_doubled_apostrophes(const QString &text);

} // namespace corvelo
