#include "subtitles/subtitle_open.h"

#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/text_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/large_buffers.h"
#include "subtitles/subtitle_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringMatcher>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <vector>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

// Trim of spaces and control characters, as the shape rules see a line.
bool blank_after_trim(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

QStringView trim_controls(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.sliced(b, e - b);
}

// Character at 1-based position p, or 0 when the line is shorter.
QChar char_at(QStringView s, qsizetype p)
{
    return (p >= 1 && p <= s.size()) ? s[p - 1] : QChar();
}

// A whole decimal number (optional sign, 32-bit) other than -1.
bool is_whole_number_not_minus_one(QStringView line)
{
    bool ok = false;
    const int v = trim_controls(line).toInt(&ok, 10);
    return ok && v != -1;
}

// Finds the next line that is not blank, from index i. Gives up on the line before the last
// one; false when the search runs past the end.
bool find_shape_line(std::span<const QStringView> lines, qsizetype &i)
{
    const qsizetype n = qsizetype(lines.size());
    for (;;) {
        if (i < 0 || i >= n)
            return false;
        if (!blank_after_trim(lines[i]))
            return true;
        if (i + 1 == n - 1)
            return true;
        ++i;
    }
}

// Empties what a read fills; the path, the extension and the encoding stay.
void clear_read_state(LoadedSubtitle &sub)
{
    limpa_tudo_antes_analise(sub);
    sub.subtitle_output_lines.clear();
    sub.subtitle_count_text.clear();
}

OpenOutcome refuse(const QString &message, const OpenContext &ctx)
{
    OpenOutcome out;
    out.kind = OpenOutcome::Kind::Refused;
    out.message = message;
    if (ctx.show_messages && !message.isEmpty())
        ui().show_message(message);
    return out;
}

// Something at the path that is not a regular file nor a folder: a FIFO, a device, a socket.
// Never opened (reading one can wait for ever); the message says what it is.
bool special_file_refused(const QString &file, const OpenContext &ctx, OpenOutcome &out)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.isFile() || info.isDir())
        return false;
    out = OpenOutcome{};
    out.message = to_qstring(st::msg_not_a_regular_file).arg(escape_control_characters(info.fileName()));
    if (ctx.show_messages)
        ui().show_message(out.message);
    return true;
}

bool file_exists(const QString &file)
{
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    return info.exists() && info.isFile();
}

} // namespace

qint64 subtitle_size_limit(bool advanced_mode)
{
    return advanced_mode ? max_subtitle_file_size_advanced : max_subtitle_file_size;
}

QString subtitle_too_large_message(bool advanced_mode)
{
    return advanced_mode ? to_qstring(st::msg_file_too_large_advanced) : to_qstring(st::msg_file_too_large);
}

QString GetSubtitleType(const QStringList &lines, bool *index_error)
{
    const std::vector<QStringView> views(lines.begin(), lines.end());
    return GetSubtitleType(std::span<const QStringView>(views), index_error);
}

QString GetSubtitleType(std::span<const QStringView> lines, bool *index_error)
{
    if (index_error)
        *index_error = false;
    qsizetype i = 0;
    if (!find_shape_line(lines, i)) {
        if (index_error)
            *index_error = true;
        return QString();
    }
    const QStringView l1 = lines[i];
    ++i;
    if (!find_shape_line(lines, i)) {
        if (index_error)
            *index_error = true;
        return QString();
    }
    const QStringView l2 = lines[i];

    int code = 0;
    if (!l1.isEmpty()) {
        if (is_whole_number_not_minus_one(l1))
            code = 1;
        if (l1.startsWith(QLatin1Char('{')))
            code = 2;
        if (l1.startsWith(QLatin1Char('['))) {
            if (l1 == to_qstring(st::shape_header_line))
                code = 14;
            else if (char_at(l1, 4) == QLatin1Char(':'))
                code = 7;
            else
                code = 3;
        }
        if (l1.size() >= 2 && l1.at(0).unicode() >= '0' && l1.at(0).unicode() <= '9' &&
            l1.contains(QLatin1Char(':')))
            code = 4;
        if (l1.left(9) == l2.left(9) && char_at(l1, 10) == QLatin1Char('1') &&
            char_at(l2, 10) == QLatin1Char('2'))
            code = 5;
        {
            const qsizetype p = l1.indexOf(to_qstring(st::shape_token_1));
            if (p > 0 && l1.at(p - 1).unicode() >= '0' && l1.at(p - 1).unicode() <= '9')
                code = 6;
        }
        if (l1.startsWith(QLatin1Char('/')))
            code = 8;
        if (l1.contains(to_qstring(st::shape_token_2)))
            code = 9;
        if (l1.startsWith(QLatin1Char('%')) && l1.contains(to_qstring(st::shape_token_3)))
            code = 10;
        if (char_at(l1, 11) == QLatin1Char(',') && char_at(l1, 22) == QLatin1Char(',') &&
            l1.indexOf(to_qstring(st::shape_token_4)) == 22)
            code = 11;
        if (l1.startsWith(QLatin1Char('{')) && char_at(l1, 10) == QLatin1Char('}') &&
            char_at(l1, 4) == QLatin1Char(':'))
            code = 12;
        {
            const qsizetype comma = l1.indexOf(QLatin1Char(',')); // -1 when none
            if (char_at(l1, comma + 1 + 8) == QLatin1Char(','))
                code = 13;
        }
    }
    if (code == 1)
        return to_qstring(st::srt_type_name);
    if (code == 2)
        return to_qstring(st::sub_type_name);
    return QString();
}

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
    prefer_large_pages(text.data(), std::size_t(text.capacity()) * sizeof(QChar));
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

DecodedSubtitle decode_subtitle_bytes(const QByteArray &bytes)
{
    return decode_with_room(bytes, false);
}

namespace {

// open_subtitle_bytes, with memory for the stored cues (see read_subtitle_text): the block the
// bytes were read into, when they lie in one.
OpenOutcome open_bytes_with_room(QByteArray bytes, QString &&room, const QString &extension, LoadedSubtitle &sub,
                                 const OpenContext &ctx)
{
    clear_read_state(sub);
    sub.subtitle_extension = extension;

    DecodedSubtitle decoded = decode_with_room(bytes, true);
    sub.subtitle_encoding = decoded.encoding;
    // The bytes are not needed past their text (they go now unless the caller keeps them).
    const qsizetype byte_count = bytes.size();
    bytes = QByteArray();

    // The reader works on views of this one text; what it stores are copies of its pieces,
    // and it lets go of the text before it makes the word index.
    QString text = normalise_subtitle_text(std::move(decoded.text));
    decoded.text = QString();
    TextLines lines = text_lines_in_room(text);
    const bool has_notice = QStringMatcher(to_qstring(st::notice_marker)).indexIn(text) >= 0;

    bool index_error = false;
    const QString type = GetSubtitleType(lines.views, &index_error);
    if (index_error)
        return refuse(to_qstring(st::msg_not_a_subtitle), ctx);
    if (type != extension.toUpper()) {
        if (type.isEmpty())
            return refuse(to_qstring(st::msg_not_a_subtitle), ctx);
        return refuse(to_qstring(st::msg_mismatch_1) + to_qstring(st::msg_mismatch_2) + extension.toUpper() +
                          to_qstring(st::msg_mismatch_3) + type + QLatin1Char('.'),
                      ctx);
    }

    const QString ext = extension.toLower();
    if (ext != to_qstring(st::srt_extension) && ext != to_qstring(st::sub_extension))
        return refuse(to_qstring(st::msg_not_a_subtitle), ctx);
    limpa_tudo_antes_analise(sub);
    const ReadResult read = read_subtitle_text(sub, ext == to_qstring(st::srt_extension), std::move(text),
                                               std::move(lines), ctx.progress, ctx.advanced_mode, std::move(room));

    if (!read.ok) {
        // What the reader stored before it stopped is not kept; the layout report of the
        // cues read stays for the window to show.
        const QStringList report = sub.other_errors_report;
        clear_read_state(sub);
        sub.other_errors_report = report;
        sub.subtitle_extension.clear();
        return refuse(read.message.isEmpty() ? to_qstring(st::msg_too_few_subtitles) : read.message, ctx);
    }

    OpenOutcome out;
    out.kind = OpenOutcome::Kind::Opened;
    sub.subtitle_count_text = QString::number(sub.subtitle_texts.size());
    out.format_text = extension.toLower();
    out.charset_text = encoding_name(sub.subtitle_encoding);
    out.size_text = format_byte_size(QString::number(byte_count));
    out.count_text = sub.subtitle_count_text;
    if (has_notice)
        out.notice = to_qstring(st::notice_text);
    return out;
}

// The file's first `limit` + 1 bytes at most. They are read into a block that, once they are
// decoded, holds the stored cues (`room`, twice their size: about what the cues take), when the
// file has not grown since its size was taken; else into a byte array of their own.
QByteArray read_subtitle_file(QFile &f, qint64 size, qint64 limit, QString &room)
{
    const qint64 wanted = qMax<qint64>(qMin(size, limit), 0) + 1;
    room = QString();
    room.reserve(qsizetype(wanted) + 64);
    char *into = reinterpret_cast<char *>(room.data());
    prefer_large_pages(into, std::size_t(room.capacity()) * sizeof(QChar));
    const qint64 got = qMax<qint64>(f.read(into, wanted), 0);
    if (got <= size || got > limit || f.error() != QFileDevice::NoError)
        return QByteArray::fromRawData(into, qsizetype(got));
    // It grew: the rest, up to one byte past the ceiling, in a byte array.
    QByteArray bytes(into, qsizetype(got));
    room = QString();
    bytes += f.read(limit + 1 - bytes.size());
    return bytes;
}

} // namespace

OpenOutcome open_subtitle_bytes(QByteArray bytes, const QString &extension, LoadedSubtitle &sub,
                                const OpenContext &ctx)
{
    return open_bytes_with_room(std::move(bytes), QString(), extension, sub, ctx);
}

OpenOutcome AbrirFicheiroLegenda(const QString &file, bool interfase, LoadedSubtitle &sub,
                                 const OpenContext &ctx)
{
    if (ctx.opening_subtitle)
        ctx.opening_subtitle();
    if (OpenOutcome special; special_file_refused(file, ctx, special))
        return special;
    if (!file_exists(file))
        return OpenOutcome{};
    if (ctx.analysis_running)
        return refuse(to_qstring(st::msg_analysis_running), ctx);

    // From here on the subtitle of an earlier file is gone, whatever happens: a refused file
    // must never be saved over with another file's lines.
    clear_read_state(sub);

    const qint64 size = get_file_size(file);
    if (size == 0)
        return refuse(to_qstring(st::msg_empty_file), ctx);
    if (size > subtitle_size_limit(ctx.advanced_mode))
        return refuse(subtitle_too_large_message(ctx.advanced_mode), ctx);

    const QString extension = interfase ? QFileInfo(file).suffix() : sub.subtitle_extension;

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(to_qstring(st::msg_cannot_read) + f.errorString(), ctx);
    // Never more than the ceiling, even when the file grows after its size was taken: the
    // size found and one byte more first (one buffer of the right size), the rest only when
    // the file did grow.
    QString room;
    QByteArray bytes = read_subtitle_file(f, size, subtitle_size_limit(ctx.advanced_mode), room);
    if (f.error() != QFileDevice::NoError)
        return refuse(to_qstring(st::msg_cannot_read) + f.errorString(), ctx);
    f.close();
    if (bytes.isEmpty())
        return refuse(to_qstring(st::msg_empty_file), ctx);
    if (bytes.size() > subtitle_size_limit(ctx.advanced_mode))
        return refuse(subtitle_too_large_message(ctx.advanced_mode), ctx);

    OpenOutcome out;
    try {
        out = open_bytes_with_room(std::move(bytes), std::move(room), extension, sub, ctx);
    } catch (const std::exception &e) {
        // An error raised under the open (running out of memory on a huge file in advanced
        // mode, say) leaves nothing half read.
        clear_read_state(sub);
        return refuse(to_qstring(st::msg_cannot_read) + QString::fromLocal8Bit(e.what()), ctx);
    }
    if (out.opened()) {
        const QString name = QFileInfo(file).fileName();
        out.window_caption = to_qstring(st::window_caption_prefix) + name;
        out.application_title = to_qstring(st::application_title_prefix) + name;
    }
    return out;
}

OpenOutcome open_file_by_extension(const QString &file, bool interfase, LoadedSubtitle &sub,
                                   const OpenContext &ctx)
{
    if (OpenOutcome special; special_file_refused(file, ctx, special))
        return special;
    if (!file_exists(file))
        return OpenOutcome{};
    if (ctx.analysis_running)
        return refuse(to_qstring(st::msg_analysis_running), ctx);

    const QString last3 = file.right(3).toLower();
    if (last3 == to_qstring(st::video_extension)) {
        if (!ctx.open_video)
            return refuse(to_qstring(st::msg_no_handler), ctx);
        ctx.open_video(file);
        OpenOutcome out;
        out.kind = OpenOutcome::Kind::Video;
        return out;
    }
    if (last3 == to_qstring(st::zip_extension) || last3 == to_qstring(st::rar_extension)) {
        if (!ctx.open_archive)
            return refuse(to_qstring(st::msg_no_handler), ctx);
        ctx.open_archive(file, interfase);
        OpenOutcome out;
        out.kind = OpenOutcome::Kind::Archive;
        return out;
    }
    if (last3 == to_qstring(st::sub_extension) || last3 == to_qstring(st::srt_extension)) {
        sub.subtitle_file_path = file;
        if (interfase && ctx.prepare_window)
            ctx.prepare_window();
        return AbrirFicheiroLegenda(file, interfase, sub, ctx);
    }
    return OpenOutcome{};
}

QStringList files_to_open_from_drop(const QStringList &names)
{
    QStringList result;
    QString deferred;
    for (const QString &name : names) {
        if (!file_exists(name))
            continue;
        if (QLatin1Char('.') + QFileInfo(name).suffix().toLower() == to_qstring(st::rar_extension_with_dot)) {
            deferred = name;
            continue;
        }
        result.append(name);
        break;
    }
    if (!deferred.isEmpty())
        result.append(deferred);
    return result;
}

} // namespace corvelo
