#pragma once

#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_decoding.h"
#include "subtitles/subtitle_format.h"
#include "subtitles/subtitle_readers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvelo {

// Largest subtitle file opened outside advanced mode, in bytes.
inline constexpr qint64 max_subtitle_file_size = 260000;
// Largest one in advanced mode: far above any real subtitle, low enough that reading and
// examining it cannot exhaust the memory.
inline constexpr qint64 max_subtitle_file_size_advanced = 16 * 1024 * 1024;
// The ceiling of the mode, for plain files and archive entries alike, and the refusal that
// names it.
qint64 subtitle_size_limit(bool advanced_mode);
QString subtitle_too_large_message(bool advanced_mode);

// What the caller lends to an open: the handlers of the other kinds of file and an optional
// progress callback. Archive and video files go to their handlers untouched; an unset
// handler makes the open refuse the file with a message.
struct OpenContext {
    // zip and rar archives: the archive reader picks an entry, copies it to the temporary
    // folder and opens the copy with open_file_by_extension.
    std::function<void(const QString &archive_path, bool interfase)> open_archive;
    // Video files: the video-information window.
    std::function<void(const QString &video_path)> open_video;
    // Called by the dispatcher with interfase, just before a subtitle file is opened: the
    // window shows the correction controls again, hides the error list and clears itself.
    std::function<void()> prepare_window;
    // Called first by every subtitle open, before the file is looked at (the window arms its
    // automatic update check here).
    std::function<void()> opening_subtitle;
    // Called while a reader runs (lines done, lines in all).
    ReadProgress progress;
    // Set by the window while an analysis reads the subtitle lists: opens are refused.
    bool analysis_running = false;
    // Messages of refusals go through ui(); off for callers that show them their own way.
    bool show_messages = true;
    // Advanced mode: the larger size ceiling, and the layout of SubRip cues reported.
    bool advanced_mode = false;
};

// How an open ended, with the values of the window's information labels on success.
struct OpenOutcome {
    enum class Kind {
        Ignored,  // no file of that name, or an extension the program does not handle; or a
                  // FIFO, device or socket, never read (message says so, already shown)
        Opened,   // the subtitle is loaded
        Refused,  // message says why; the loaded subtitle is empty
        Archive,  // handed to open_archive
        Video,    // handed to open_video
    };
    Kind kind = Kind::Ignored;
    QString message;         // the refusal message (already shown through ui())

    // Information labels (success only).
    QString format_text;     // lblformato2: the extension in lower case
    QString charset_text;    // lblCharSet2: the encoding name
    QString size_text;       // lblTamanho2: the size as format_byte_size writes it
    QString count_text;      // lblTotalLinhas2
    QString window_caption;  // fixed text + file name
    QString application_title;
    // Text to add (after CR LF) to the panel shown in place of the error list, or "".
    QString notice;

    bool opened() const { return kind == Kind::Opened; }
};

// Reads the bytes of a subtitle whose file extension (without dot) is given into sub: decode,
// normalise, recognise, parse. The loaded subtitle is emptied first and stays empty on any
// refusal. The size of the bytes is shown in the size label; the size limits are the caller's.
// The bytes are let go once decoded: handed over with std::move, a large file's bytes are not
// held beside what is read from them.
OpenOutcome open_subtitle_bytes(QByteArray bytes, const QString &extension, LoadedSubtitle &sub,
                                const OpenContext &ctx = {});

// Opens one subtitle file: the size limits, then open_subtitle_bytes. With interfase the
// extension and labels follow the file; without it (the merge tool), the extension kept
// from the last open decides the reader.
OpenOutcome AbrirFicheiroLegenda(const QString &file, bool interfase, LoadedSubtitle &sub,
                                 const OpenContext &ctx = {});

// The dispatcher by the last three letters of the name (case ignored): video, zip, rar,
// MicroDVD, SubRip. Sets subtitle_file_path for a subtitle before opening it.
OpenOutcome open_file_by_extension(const QString &file, bool interfase, LoadedSubtitle &sub,
                                   const OpenContext &ctx = {});

// Of dropped names, those to open in order: the first existing file that is not a rar
// archive (the loop ends there), then the last rar archive among the names before it.
QStringList files_to_open_from_drop(const QStringList &names);

} // namespace corvelo
