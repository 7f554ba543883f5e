/*
 * Writes the loaded subtitle back to its file. save_loaded_subtitle checks that there is a SubRip
 * or MicroDVD subtitle with a path, and that an ANSI subtitle can be encoded. It then builds
 * subtitle_output_lines with processar_srt or processar_sub and hands them to guardar_legendas.
 * That function makes the optional backup from the file's current bytes, then writes the encoded
 * lines, with every line and each break inside one ending as CR LF. Each failure goes through
 * fail, which shows its message when asked.
 */
#include "subtitles/subtitle_save.h"

#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "subtitles/subtitle_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

const QString line_break = QStringLiteral("\r\n");

// Line breaks inside one output item made CR LF.
QString with_crlf_breaks(const QString &item)
{
    // A string with no break at all is returned as it is, without the copy loop.
    if (!item.contains(QLatin1Char('\r')) && !item.contains(QLatin1Char('\n')))
        return item;
    QString out;
    out.reserve(item.size() + 8);
    for (qsizetype k = 0; k < item.size(); ++k) {
        const QChar c = item.at(k);
        // Each lone CR, lone LF and CR LF pair becomes one CR LF: "a\rb\nc\r\nd" gives
        // "a\r\nb\r\nc\r\nd". Skipping the LF after a CR keeps a pair from doubling.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += line_break;
            if (c == QLatin1Char('\r') && k + 1 < item.size() && item.at(k + 1) == QLatin1Char('\n'))
                ++k;
        } else {
            out += c;
        }
    }
    return out;
}

SaveOutcome fail(const QString &message, bool show)
{
    SaveOutcome out;
    out.message = message;
    if (show)
        ui().show_message(message);
    return out;
}

// The first character of s that Windows-1252 cannot hold, or "" when there is none.
QString first_character_not_in_ansi(const QString &s)
{
    // The whole string is tested first; the character loop runs only when that test fails.
    if (ansi_holds(s))
        return QString();
    for (qsizetype k = 0; k < s.size(); ++k) {
        qsizetype len = 1;
        // A surrogate pair is tested and reported as one character, so a character outside the
        // Basic Multilingual Plane is named whole rather than by half.
        if (s.at(k).isHighSurrogate() && k + 1 < s.size() && s.at(k + 1).isLowSurrogate())
            len = 2;
        const QString c = s.mid(k, len);
        if (!ansi_holds(c))
            return c;
        k += len - 1;
    }
    return QString();
}

} // namespace

// SubRip layout per cue: a blank line before every cue but the first, then the 1-based number,
// then "start separator end", then the text with each '|' made CR LF. The count comes from the
// start times; value() gives "" for an end or text missing at that index.
void processar_srt(LoadedSubtitle &sub)
{
    const qsizetype count = sub.subtitle_start_times.size();
    sub.subtitle_output_lines.clear();
    static const QString separator = to_qstring(st::time_separator);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            sub.subtitle_output_lines.append(QString());
        sub.subtitle_output_lines.append(QString::number(i + 1));
        sub.subtitle_output_lines.append(sub.subtitle_start_times.at(i) + separator +
                                         sub.subtitle_end_times.value(i));
        QString text = sub.subtitle_texts.value(i);
        text.replace(QLatin1Char('|'), line_break);
        sub.subtitle_output_lines.append(text);
    }
}

// One line per subtitle. Start and end keep the braces read_microdvd left on them, so "{10}",
// "{20}" and "Hi" give back "{10}{20}Hi".
void processar_sub(LoadedSubtitle &sub)
{
    const qsizetype count = sub.subtitle_start_times.size();
    sub.subtitle_output_lines.clear();
    for (qsizetype i = 0; i < count; ++i)
        sub.subtitle_output_lines.append(sub.subtitle_start_times.at(i) +
                                         sub.subtitle_end_times.value(i) +
                                         sub.subtitle_texts.value(i));
}

// Where the backup of a file goes under the options; "" when none is made.
static QString backup_path_for(const QString &file, const BackupOptions &options)
{
    if (!options.enabled || file.isEmpty())
        return QString();
    // A backup beside the subtitle wins over one in another folder; with neither set, or with an
    // empty folder, none is made.
    if (options.in_subtitle_folder)
        return file + to_qstring(st::backup_suffix);
    if (options.in_other_folder && !options.folder.isEmpty()) {
        QString folder = options.folder;
        // A folder without a trailing separator gets '/', so "/bak" and "a.srt" give "/bak/a.srt"
        // followed by the backup suffix.
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
            folder += QLatin1Char('/');
        return folder + QFileInfo(file).fileName() + to_qstring(st::backup_suffix);
    }
    return QString();
}

QByteArray encode_subtitle_lines(const QStringList &lines, TextEncoding encoding)
{
    QString text;
    qsizetype size = 0;
    // The reserve counts two extra units per line for its CR LF; breaks inside a line can still
    // make the text longer.
    for (const QString &l : lines)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString &l : lines) {
        text += with_crlf_breaks(l);
        // Every line, the last one included, ends with CR LF.
        text += line_break;
    }
    if (encoding == TextEncoding::Ansi)
        return encode_ansi(text);
    // UTF-8 output starts with the three-byte UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Makes the backup (once: an existing backup is kept), then writes lines to
// subtitle_file_path in subtitle_encoding, through a temporary file renamed over the
// original. On failure the original is untouched and message gives the reason.
static SaveOutcome guardar_legendas(const LoadedSubtitle &sub, const QStringList &lines,
                                    const BackupOptions &options, bool show_messages)
{
    const QString path = sub.subtitle_file_path;
    if (path.isEmpty())
        return fail(to_qstring(st::msg_nothing_to_save), show_messages);

    SaveOutcome out;
    const QString backup = backup_path_for(path, options);
    // A backup is made only when a backup path is set, no backup exists yet and the original is on
    // disk; a first save of a new file makes none.
    if (!backup.isEmpty() && !QFileInfo::exists(backup) && QFileInfo::exists(path)) {
        // The backup is the file as it is on disk, byte for byte.
        QFile original(path);
        if (!original.open(QIODevice::ReadOnly))
            return fail(to_qstring(st::msg_backup_failed) + backup + QStringLiteral(": ") + original.errorString(),
                        show_messages);
        const QByteArray bytes = original.readAll();
        if (original.error() != QFileDevice::NoError)
            return fail(to_qstring(st::msg_backup_failed) + backup + QStringLiteral(": ") + original.errorString(),
                        show_messages);
        QString error;
        // Any backup failure stops the save before the subtitle file is written.
        if (!write_file_replacing(backup, bytes, &error))
            return fail(to_qstring(st::msg_backup_failed) + backup + QStringLiteral(": ") + error,
                        show_messages);
        out.backup_path = backup;
    }

    QString error;
    if (!write_file_replacing(path, encode_subtitle_lines(lines, sub.subtitle_encoding), &error))
        return fail(to_qstring(st::msg_save_failed) + path + QStringLiteral(": ") + error, show_messages);
    out.ok = true;
    return out;
}

SaveOutcome save_loaded_subtitle(LoadedSubtitle &sub, const BackupOptions &options,
                                 bool show_messages)
{
    const QString ext = sub.subtitle_extension.toLower();
    // A subtitle that is empty, has no path, or has an extension other than srt or sub is not
    // saved.
    if (sub.empty() || sub.subtitle_file_path.isEmpty() ||
        (ext != to_qstring(st::srt_extension) && ext != to_qstring(st::sub_extension)))
        return fail(to_qstring(st::msg_nothing_to_save), show_messages);

    // Every cue's text, start and end are checked before anything is written, so a character ANSI
    // cannot hold stops the save with the file untouched. The message names the 1-based cue number
    // and that character.
    if (sub.subtitle_encoding == TextEncoding::Ansi) {
        for (qsizetype i = 0; i < sub.subtitle_texts.size(); ++i) {
            QString bad = first_character_not_in_ansi(sub.subtitle_texts.at(i));
            if (bad.isEmpty())
                bad = first_character_not_in_ansi(sub.subtitle_start_times.value(i));
            if (bad.isEmpty())
                bad = first_character_not_in_ansi(sub.subtitle_end_times.value(i));
            if (!bad.isEmpty())
                return fail(to_qstring(st::msg_not_ansi_1) + QString::number(i + 1)
                                    + to_qstring(st::msg_not_ansi_2) + bad + to_qstring(st::msg_not_ansi_3),
                            show_messages);
        }
    }

    // The output lines are rebuilt from the three lists on every save and kept in
    // sub.subtitle_output_lines.
    if (ext == to_qstring(st::sub_extension))
        processar_sub(sub);
    else
        processar_srt(sub);
    return guardar_legendas(sub, sub.subtitle_output_lines, options, show_messages);
}

} // namespace corvelo
