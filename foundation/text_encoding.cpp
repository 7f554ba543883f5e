/*
 * Maps each text encoding to the name shown for it, giving an empty string for None.
 */
#include "foundation/text_encoding.h"

#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"

namespace corvelo {

QString encoding_name(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi:
        return to_qstring(texts::encoding_name_ansi);
    case TextEncoding::Utf8:
        return to_qstring(texts::encoding_name_utf8);
    case TextEncoding::None:
        break;
    }
    return {};
}

} // namespace corvelo
