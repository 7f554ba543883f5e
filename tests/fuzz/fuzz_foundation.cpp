// The foundation routines that take outside bytes: the scrambler, the UTF-8 test, the codecs
// and the text routines on what the bytes decode to.
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/foundation_texts.h"
#include "foundation/scan_text.h"
#include "foundation/scrambler.h"
#include "foundation/text_routines.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace corvelo;

// Each foundation routine gets the raw input; most results are dropped, so only crashes count,
// except three rules that abort: the ANSI round trip, the two-part word split and a non-null scan
// result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    decrypt_string(bytes, default_pass_phrase());
    bytes_look_utf8(bytes);
    crc32_of_bytes(bytes);
    const QString text = decode_ansi(bytes);
    // Decoding and re-encoding ANSI must give back exactly the input bytes, for every byte
    // sequence.
    if (encode_ansi(text) != bytes)
        abort();
    const QString utf = QString::fromUtf8(bytes);
    QStringList out;
    // The step is 1 + size/16, which gives at most about 17 positions. For example, 40 characters
    // give a step of 3 and positions 0, 3, … 39, while empty text gives positions 0 and 1.
    for (int p = 0; p <= utf.size() + 1; p += 1 + utf.size() / 16) {
        word_at_position(utf, p, out);
        // out is reused without clearing, so each call must leave exactly two entries whatever it
        // held before.
        if (out.size() != 2)
            abort();
    }
    // size % 2 switches the second argument between runs, and only empty text may give a null
    // result.
    if (blank_punctuation_for_scan(text, size % 2, TextEncoding::Utf8).isNull() && !text.isEmpty())
        abort();
    blank_punctuation_except(utf, text.left(3));
    url_params_encode(utf);
    space_after_dialogue_dash(utf);
    remove_between_delimiters(utf, QStringLiteral("{"), QStringLiteral("}"), 1 + int(size % 2));
    remove_angle_tags(utf);
    replace_all_ignore_case(utf, text.left(2), QStringLiteral("x"));
    format_byte_size(text);
    return 0;
}
