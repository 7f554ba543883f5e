#include "subtitles/subtitle_open.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/text_routines.h"
#include "foundation/ui_services.h"
#include "subtitles/large_buffers.h"
#include "subtitles/subtitle_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringMatcher>

#include <exception>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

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

namespace {

// open_subtitle_bytes, with memory for the stored cues (see read_subtitle_text): the block the
// bytes were read into, when they lie in one.
OpenOutcome open_bytes_with_room(QByteArray bytes, QString &&room, const QString &extension, LoadedSubtitle &sub,
                                 const OpenContext &ctx)
{
    clear_read_state(sub);
    sub.subtitle_extension = extension;

    DecodedSubtitle decoded = decode_subtitle_bytes(bytes, true);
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
        const LayoutReport report = sub.other_errors_report;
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
    // Large pages where the bytes go (the cues, later, may fill less of the rest).
    prefer_large_pages(into, std::size_t(wanted));
    prepare_for_writing(into, std::size_t(wanted));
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
