/*
 * Carries out the sorting steps one file at a time. It filters the dropped names, makes a working
 * copy for archives, runs text tests on that copy, reads a quiet run's verdict, and moves the file
 * with a check for a taken name both before and after the rename. The text tests share one loader,
 * so an unreadable file gives a negative answer rather than an exception.
 */
#include "tools/multi_file_sort.h"

#include "analysis/analysis_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "subtitles/archive_open.h"
#include "subtitles/subtitle_open.h"
#include "subtitles/subtitle_texts.h"
#include "tools/varias_legendas_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvelo {

namespace {

// The extension with its dot, from the last dot of the file name ("" without one).
QString extension_of(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Taken from the file name only, so dots in folder names do not count: "a.tar.zip" gives
    // ".zip" and "README" gives "".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool name_taken(const QString &path)
{
    const QFileInfo info(path);
    // isSymLink also catches a dangling link, which exists() reports as missing, so a broken link
    // still blocks the move.
    return info.exists() || info.isSymLink();
}

} // namespace

bool accepted_drop_name(const QString &path)
{
    const QString ext = extension_of(path);
    return ext == to_qstring(texts::multi_file_srt_extension) || ext == to_qstring(texts::multi_file_zip_extension);
}

bool is_zip_path(const QString &path)
{
    // Compares the last three characters lower-cased, so unlike accepted_drop_name an upper-case
    // ending also counts here.
    return path.right(3).toLower() == to_qstring(texts::multi_file_zip_letters);
}

QString multi_file_working_file(const QString &listed)
{
    if (!is_zip_path(listed))
        return listed;
    // The copy's name is fixed, so each archive replaces the previous copy; one working file must
    // be finished with before the next is made.
    const QString copy = temp_folder() + to_qstring(texts::multi_file_temp_subtitle);
    // save_text_ansi writes no line for an empty text: an archive without a SubRip entry gives
    // an empty copy.
    if (!save_text_ansi(copy, zip_load_first_srt(listed)))
        return QString();
    return copy;
}

namespace {

// The file's text: UTF-8 when it looks so, otherwise by its byte-order mark or in ANSI; ""
// when it cannot be read.
QString text_of_listed_file(const QString &file)
{
    QString text;
    try {
        if (file_looks_utf8(file))
            text = load_text_file_utf8(file);
        // An empty UTF-8 read falls back to the general loader, which chooses by byte-order mark
        // or ANSI.
        if (text.isEmpty())
            text = load_text_file(file);
    } catch (...) {
        return QString();
    }
    return text;
}

} // namespace

bool looks_like_subrip(const QString &file)
{
    const QString text = text_of_listed_file(file);
    // The type test gets the text split on CR LF, while the pattern below also accepts a time line
    // after a bare LF, for example "0:00:01.5 --> 0:00:02.5".
    if (GetSubtitleType(text.split(QStringLiteral("\r\n"))) != subtitle_texts::srt_type_name)
        return false;
    static const QRegularExpression time_line(QStringLiteral(
        "(^|\\n)\\s*\\d{1,2}:\\d{2}:\\d{2}[,.]\\d{1,3}\\s*-->\\s*\\d{1,2}:\\d{2}:\\d{2}[,.]\\d{1,3}"));
    return time_line.match(text).hasMatch();
}

QString detect_cc_subtitle(const QString &file)
{
    const QString text = text_of_listed_file(file);
    if (text.contains(to_qstring(texts::cc_marker)) || text.contains(QLatin1Char('[')))
        return to_qstring(texts::cc_origin);
    return QString();
}

QString origin_from_quiet_report(const QString &report_text)
{
    // Checked in this order, and the first verdict found wins, so a report holding both Brazilian
    // texts gives the Brazilian answer.
    if (report_text.contains(to_qstring(texts::verdict_brazilian)))
        return to_qstring(texts::origin_answer_br);
    if (report_text.contains(to_qstring(texts::verdict_some_brazilian)))
        return to_qstring(texts::origin_answer_pt);
    if (report_text.contains(to_qstring(texts::verdict_nothing_found)))
        return to_qstring(texts::origin_answer_pt);
    return QString();
}

bool looks_like_quiet_report(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    const QString usual = to_qstring(texts::quiet_report_file_name);
    const QString name = QFileInfo(path).fileName();
    if (name == usual)
        return true;
    const QString stem = QFileInfo(usual).completeBaseName() + QLatin1Char('-');
    const QString suffix = QLatin1Char('.') + QFileInfo(usual).suffix();
    // A unique name must add something between stem and suffix. With a usual name "r.txt",
    // "r-2.txt" is accepted and "r-.txt" is not.
    return name.size() > stem.size() + suffix.size() && name.startsWith(stem) && name.endsWith(suffix);
}

QString with_cc(const QString &origin)
{
    const QString cc = to_qstring(texts::cc_origin);
    return origin.isEmpty() ? cc : origin + QLatin1Char('_') + cc;
}

MoveOutcome move_into_folder(const QString &file, const QString &folder)
{
    MoveOutcome out;
    const QDir dir(folder);
    // mkdir makes one level only, so a folder whose parent is missing fails here, and the folder's
    // name goes into the reason.
    if (!dir.exists() && !QDir().mkdir(folder)) {
        out.reason = to_qstring(texts::multi_file_folder_not_made).arg(QDir::toNativeSeparators(folder));
        return out;
    }
    const QString target = dir.filePath(QFileInfo(file).fileName());
    if (name_taken(target)) {
        out.kind = MoveOutcome::NameTaken;
        return out;
    }
    // QFile::rename refuses an existing target and, on Linux, renames without replacing.
    QFile source(file);
    if (source.rename(target)) {
        out.kind = MoveOutcome::Moved;
        return out;
    }
    // If the rename failed while the target is now present and the source is still in place,
    // another file took the name in between. Any other failure keeps kind Failed with Qt's error
    // text.
    if (name_taken(target) && QFileInfo::exists(file)) {
        out.kind = MoveOutcome::NameTaken; // came into being meanwhile
        return out;
    }
    out.reason = source.errorString();
    return out;
}

} // namespace corvelo
