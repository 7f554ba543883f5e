#pragma once

#include "foundation/text_encoding.h"

#include <QByteArray>
#include <QString>

namespace corvelo {

// The bytes of a subtitle file made into its text: the encoding found (UTF-16 with or without
// its mark, UTF-8, else ANSI) and the few characters the open replaces.

// The typographic quotes, the no-break space, "°", "…" and "–" replaced.
QString normalise_subtitle_text(QString text);

// The text of subtitle bytes and the encoding it was read in.
struct DecodedSubtitle {
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
};
// with_room: the text's buffer has as much room again behind it, for what the open puts there
// once the text is read (its lines, then the lower-case text and the word index).
DecodedSubtitle decode_subtitle_bytes(const QByteArray &bytes, bool with_room = false);

} // namespace corvelo
