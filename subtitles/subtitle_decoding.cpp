#include "subtitles/subtitle_decoding.h"

#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "subtitles/large_buffers.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/unit_blocks.h"

#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

// The four UTF-16 units at p as one word.
std::uint64_t four_units(const char16_t *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether any of the four units of w is 0xA0 or above (a unit that may be replaced): checks four
// at once where most text holds none.
bool any_unit_from_a0(std::uint64_t w)
{
    return ((w | (w + 0x0060006000600060ull)) & 0xFF00FF00FF00FF00ull) != 0;
}

// Whether any of the eight units at p may be one that is replaced: they all lie from 0xA0 to
// 0xBF or from 0x2000 to 0x203F, where the accented letters of most text do not.
bool may_be_replaced(const char16_t *p)
{
    return unit_blocks::any_masked(p, 0xFFE0, 0x00A0, 0xFFC0, 0x2000);
}

} // namespace

QString normalise_subtitle_text(QString text)
{
    // The typographic quotes, the no-break space, "°", "…" and "–" in one pass; none of the
    // replacements holds a character that is replaced, so the order does not matter. A text
    // without any of them is returned as it is.
    const auto replaced = [](char16_t u) {
        return u >= 0xA0 &&
               (u == 0x201C || u == 0x201D || u == 0x00A0 || u == 0x00B0 || u == 0x2026 || u == 0x2013);
    };
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype first = 0;
    for (;;) {
        while (n - first >= unit_blocks::width && !may_be_replaced(units + first))
            first += unit_blocks::width;
        while (n - first >= 4 && !any_unit_from_a0(four_units(units + first)))
            first += 4;
        if (first == n || replaced(units[first]))
            break;
        ++first;
    }
    if (first == n)
        return text;
    // Every replacement is one unit for one but "…", which takes the room of its replacement:
    // the text is rewritten in place from the back (no second copy of a large text when the
    // caller hands its own over; it grows only when its room falls short).
    qsizetype ellipses = 0;
    for (qsizetype at = QStringView(text).indexOf(QChar(0x2026), first); at >= 0;
         at = QStringView(text).indexOf(QChar(0x2026), at + 1))
        ++ellipses;
    static const QString ellipsis = to_qstring(st::ellipsis_replacement);
    text.resize(n + ellipses * (ellipsis.size() - 1));
    QChar *d = text.data();
    const char16_t *in_place = reinterpret_cast<const char16_t *>(d);
    qsizetype write = text.size(); // one past where the next unit read goes
    for (qsizetype read = n; read > first;) {
        // The run kept as it is, back to the unit to replace before it.
        qsizetype run = read;
        for (;;) {
            while (run - first >= unit_blocks::width && !may_be_replaced(in_place + run - unit_blocks::width))
                run -= unit_blocks::width;
            while (run - first >= 4 && !any_unit_from_a0(four_units(in_place + run - 4)))
                run -= 4;
            if (run == first || replaced(in_place[run - 1]))
                break;
            --run;
        }
        if (write != read)
            std::memmove(d + write - (read - run), d + run, std::size_t(read - run) * sizeof(QChar));
        write -= read - run;
        read = run; // d[read - 1] is a unit to replace: d[first] is one
        const char16_t u = d[--read].unicode();
        if (u == 0x2026) {
            write -= ellipsis.size();
            std::copy(ellipsis.begin(), ellipsis.end(), d + write);
            continue;
        }
        QChar c;
        switch (u) {
        case 0x201C:
        case 0x201D:
            c = QLatin1Char('"');
            break;
        case 0x00A0:
            c = QLatin1Char(' ');
            break;
        case 0x00B0:
            c = QChar(0x00BA);
            break;
        default: // 0x2013
            c = QLatin1Char('-');
            break;
        }
        d[--write] = c;
    }
    return text;
}

namespace {

// UTF-16 without a byte-order mark: text in a Latin alphabet has a zero in every other byte
// (the high byte of each character), which neither UTF-8 nor ANSI text ever holds.
std::optional<QStringConverter::Encoding> unmarked_utf16(const QByteArray &bytes)
{
    const qsizetype pairs = qMin<qsizetype>(bytes.size() / 2, 4096);
    if (pairs < 8)
        return std::nullopt;
    qsizetype zero_first = 0, zero_second = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        zero_first += bytes[2 * i] == '\0';
        zero_second += bytes[2 * i + 1] == '\0';
    }
    if (zero_second >= pairs * 3 / 4 && zero_first <= pairs / 16)
        return QStringConverter::Utf16LE;
    if (zero_first >= pairs * 3 / 4 && zero_second <= pairs / 16)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// A string of `units` units to be written, with as many again free behind them when
// with_room (see decode_with_room), asked for large pages.
QString text_buffer(qsizetype units, bool with_room)
{
    QString text;
    if (with_room) {
        text.reserve(2 * units + 64);
        text.resize(units);
    } else {
        text = QString(units, Qt::Uninitialized);
    }
    // Large pages only where the text surely goes: what may follow it (see decode_with_room)
    // takes small pages, so the memory taken ends where the writes end.
    prefer_large_pages(text.data(), std::size_t(units) * sizeof(QChar));
    prepare_for_writing(text.data(), std::size_t(units) * sizeof(QChar));
    return text;
}

// The whole text of the bytes, decoded into one buffer.
QString decode_all(QStringDecoder &decoder, const QByteArray &bytes, bool with_room)
{
    QString text = text_buffer(decoder.requiredSpace(bytes.size()), with_room);
    const QChar *end = decoder.appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

// with_room: the text's buffer has as much room again behind it, for what the open puts there
// once the text is read (its lines, then the lower-case text and the word index).
DecodedSubtitle decode_with_room(const QByteArray &bytes, bool with_room)
{
    DecodedSubtitle d;
    // Written back in ANSI, as a UTF-16 file with its mark is.
    if (!QStringConverter::encodingForData(bytes))
        if (const auto utf16 = unmarked_utf16(bytes)) {
            QStringDecoder dec(*utf16);
            d.text = decode_all(dec, bytes, with_room);
            return d;
        }
    if (bytes_look_utf8(bytes)) {
        QStringDecoder utf8(QStringConverter::Utf8);
        QString text = decode_all(utf8, bytes, with_room);
        if (!utf8.hasError()) {
            d.text = std::move(text);
            d.encoding = TextEncoding::Utf8;
            return d;
        }
        // Not UTF-8 after all: read as below, and written back as read (ANSI), so that the
        // bytes that did look like UTF-8 are not encoded a second time on saving.
    }
    const auto bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Latin1 && *bom != QStringConverter::System) {
        QStringDecoder dec(*bom);
        d.text = decode_all(dec, bytes, with_room);
        if (*bom == QStringConverter::Utf8) {
            // A UTF-8 byte-order mark with damaged bytes behind it: the damaged bytes become
            // replacement characters, the rest stays UTF-8 and is written back so.
            d.encoding = TextEncoding::Utf8;
        }
        // Any other byte-order mark (UTF-16) is written back in ANSI.
        return d;
    }
    d.text = text_buffer(bytes.size(), with_room);
    decode_ansi_into(bytes, d.text.data());
    return d;
}

} // namespace

DecodedSubtitle decode_subtitle_bytes(const QByteArray &bytes, bool with_room)
{
    return decode_with_room(bytes, with_room);
}

} // namespace corvelo
