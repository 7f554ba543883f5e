/*
 * Keeps the ignored errors of each subtitle in one encrypted zip archive in the program folder,
 * one entry per subtitle file name, and the ignored words in a plain text file there.
 * load_ignored_errors must run before is_ignored_error: it fills the line list and the CR
 * LF-joined text that the test searches. add_ignored_error writes straight to the archive, so the
 * list in memory lags until the next load. A readable loose file of the older form takes the
 * archive's place and is moved into it. Every archive use first checks that the path is a regular
 * file, and writing first sets a damaged archive aside.
 */
#include "database/ignored_errors.h"

#include "database/database_texts.h"
#include "database/ignored_texts.h"
#include "foundation/ansi_codec.h"
#include "foundation/file_routines.h"
#include "foundation/in_place_write.h"
#include "foundation/stale_files.h"
#include "foundation/ui_services.h"
#include "subtitles/zip_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvelo {

namespace {

QString sep()
{
    return QString::fromUtf8(texts::ignored_error_separator);
}

// Accepts CR LF, CR or LF breaks and drops the empty piece a final break leaves; "a\r\nb\r\n"
// gives ["a", "b"], and both "" and "\n" give an empty list.
QStringList lines_of(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

} // namespace

// ("12", "3", "palavra") gives "12<|>3<|>palavra", the form stored in the archive and searched by
// is_ignored_error.
QString ignored_error_line(const QString &linha, const QString &posicao, const QString &palavra)
{
    return linha + sep() + posicao + sep() + palavra;
}

// The entry is keyed by the subtitle's file name alone; its folder plays no part.
QString ignored_errors_entry_name(const QString &subtitle_file_path)
{
    return QString::fromUtf8(texts::ignored_errors_entry_prefix) + QFileInfo(subtitle_file_path).fileName()
           + QString::fromUtf8(texts::word_file_extension);
}

QString ignored_errors_archive_path()
{
    return program_folder() + QString::fromUtf8(texts::ignored_errors_archive_name);
}

QString ignored_errors_legacy_file_path(const QString &subtitle_file_path)
{
    const QString sub = program_folder() + QString::fromUtf8(texts::ignored_errors_legacy_folder);
    // The legacy folder under the program folder is used when it exists; otherwise the loose file
    // is sought beside the subtitle.
    const QString folder = QFileInfo(sub).isDir() ? sub + u'/' : QFileInfo(subtitle_file_path).absolutePath() + u'/';
    return folder + ignored_errors_entry_name(subtitle_file_path);
}

namespace {

// The archive is handed to the zip library only as a regular file: anything else at its
// name (a FIFO, a device) would be waited on or read for ever. Told each time.
bool archive_usable(const QString &archive)
{
    const QString why = special_file_reason(archive);
    if (why.isEmpty())
        return true;
    ui().show_message(QString::fromUtf8(texts::ignored_archive_unusable).arg(why));
    return false;
}

} // namespace

bool set_aside_damaged_archive(const QString &archive)
{
    if (!archive_usable(archive))
        return false;
    // A missing archive needs nothing; one that exists but does not open is renamed with the
    // current date and time and ".danificado" added.
    if (!QFile::exists(archive) || zip_archive_opens(archive))
        return true;
    const QString aside = archive + u'.'
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QStringLiteral(".danificado");
    const bool moved = QFile::rename(archive, aside);
    // The user is told in either case; "?" stands for the new name when the rename failed, and
    // false then stops the caller from writing.
    ui().show_message(QString::fromUtf8(texts::ignored_archive_damaged).arg(archive, moved ? aside : QStringLiteral("?")));
    return moved;
}

void IgnoredErrors::load_ignored_errors(const QString &subtitle_file_path)
{
    const QString legacy = ignored_errors_legacy_file_path(subtitle_file_path);
    const QString archive = ignored_errors_archive_path();
    const QString entry = ignored_errors_entry_name(subtitle_file_path);
    const FileRead loose = read_regular_file(legacy, max_text_file_bytes);
    if (loose.ok()) {
        // The loose file's lines replace the archive's entry in memory; the archive is not read on
        // this path.
        ignored_errors_ = lines_of(text_from_file_bytes(loose.bytes));
        // The loose file is deleted only once its lines are safe in the archive.
        QString why;
        // The lines are stored trimmed and CR LF-joined; a failed store is reported only when it
        // gave a reason, and the loose file then stays for the next load.
        if (set_aside_damaged_archive(archive)
            && zip_store_encrypted_text(archive, entry, ignored_errors_.join(QStringLiteral("\r\n")).trimmed(), false, &why))
            delete_file_if_exists(legacy);
        else if (!why.isEmpty())
            ui().show_message(QString::fromUtf8(texts::ignored_archive_store_failed).arg(archive, why));
    } else {
        // A loose file that cannot be read stays where it is, and replaces nothing.
        if (loose.failure != ReadFailure::Missing)
            ui().show_message(QString::fromUtf8(texts::ignored_legacy_unreadable).arg(loose.reason));
        ignored_errors_.clear();
        // An archive that is not a regular file leaves the list empty, and the user is told by
        // archive_usable.
        if (archive_usable(archive))
            ignored_errors_ = lines_of(zip_read_encrypted_text(archive, entry, false));
    }
    // is_ignored_error searches this joined text as a substring, not the list line by line.
    text_ = ignored_errors_.join(QStringLiteral("\r\n"));
}

bool IgnoredErrors::is_ignored_error(const QString &linha, const QString &posicao, const QString &palavra) const
{
    if (text_.isEmpty())
        return false;
    return text_.contains(ignored_error_line(linha, posicao, palavra));
}

bool IgnoredErrors::add_ignored_error(const QString &subtitle_file_path, const QString &linha, const QString &posicao,
                                      const QString &palavra, QString *error)
{
    const QString archive = ignored_errors_archive_path();
    // When the archive cannot be set aside, *error receives the archive's path and nothing is
    // written.
    if (!set_aside_damaged_archive(archive)) {
        if (error)
            *error = archive;
        return false;
    }
    return zip_append_encrypted_line(archive, ignored_errors_entry_name(subtitle_file_path),
                                     ignored_error_line(linha, posicao, palavra), false, error);
}

void IgnoredErrors::free_ignored_errors()
{
    ignored_errors_.clear();
    text_.clear();
}

QStringList remove_stale_temporary_files(const QStringList &more_own_files)
{
    // Files of an interrupted write are removed only when older than the program's start minus
    // interrupted_write_age_seconds.
    const QDateTime started = program_start_time();
    remove_stale_temp_folders(QDir::tempPath(), started);
    QStringList own = more_own_files;
    // The three fixed program files are always added to the caller's names.
    own << QString::fromUtf8(texts::ignored_errors_archive_name) << QString::fromUtf8(texts::ignored_words_file_name)
        << QString::fromUtf8(texts::external_database_file_name);
    remove_interrupted_writes(program_folder(), own, started.addSecs(-interrupted_write_age_seconds));
    return check_interrupted_in_place_writes(program_folder());
}

QString ignored_words_file_path()
{
    return program_folder() + QString::fromUtf8(texts::ignored_words_file_name);
}

void load_ignored_words_file(QStringList &words, bool advanced_mode)
{
    if (!advanced_mode)
        return;
    const FileRead read = read_regular_file(ignored_words_file_path(), max_text_file_bytes);
    // The file's lines are added to what `words` already holds; a missing file adds nothing and
    // gives no message.
    if (read.ok())
        words += lines_of(text_from_file_bytes(read.bytes));
    else if (read.failure != ReadFailure::Missing)
        ui().show_message(QString::fromUtf8(texts::ignored_words_unreadable).arg(read.reason));
}

bool append_ignored_word(const QString &word, QString *error)
{
    const QString file = ignored_words_file_path();
    const FileRead read = read_regular_file(file, max_text_file_bytes);
    // A missing file counts as empty: the word then becomes its first line.
    if (!read.ok() && read.failure != ReadFailure::Missing) {
        if (error)
            *error = read.reason;
        return false;
    }
    const QByteArray &old = read.bytes;
    // A file without a line break at its end gets one first, so the word has a line of its own.
    const QByteArray before = old.isEmpty() || old.endsWith('\n') || old.endsWith('\r') ? QByteArray() : QByteArray("\r\n");
    QByteArray added;
    QString why;
    bool ok = false;
    // A UTF-8 file is recognised only by its byte order mark.
    if (old.startsWith("\xEF\xBB\xBF")) {
        added = before + word.toUtf8() + "\r\n"; // a file already in UTF-8 stays so
    } else if (!old.startsWith("\xFF\xFE") && !old.startsWith("\xFE\xFF") && ansi_holds(word)) {
        added = before + encode_ansi(word) + "\r\n";
    } else {
        // A word that ANSI cannot hold, or a file in UTF-16: the whole file becomes UTF-8 with
        // its mark.
        const QStringList words = lines_of(text_from_file_bytes(old)) << word;
        // The whole file is rewritten, every line and the new word, each ending in CR LF.
        ok = write_file_replacing(file, "\xEF\xBB\xBF" + (words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), &why);
    }
    // `added` is empty only on the rewrite path, since both appended forms end in CR LF; so the
    // file is written once.
    if (!added.isEmpty()) {
        QFile f(file);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(added) == added.size() && f.flush();
        why = f.errorString();
    }
    if (!ok && error)
        *error = QString::fromUtf8(texts::ignored_words_write_failed).arg(file, why);
    return ok;
}

} // namespace corvelo
