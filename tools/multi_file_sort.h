#pragma once

// The steps of sorting subtitle files into folders by origin, without the window: which
// dropped names are taken, the working copy of an archive, the closed-caption test, the
// verdict read back from a quiet run's report, the target folder and the move that never
// overwrites. The window (varias_legendas.h) runs them in order for each listed file.

#include <QString>

namespace corvelo {

// A dropped name is listed when its extension, with its dot and as written, is ".srt" or
// ".zip" (so "x.SRT", "x.sub" and "x.rar" are not).
bool accepted_drop_name(const QString &path);

// The file the origin checks read: the listed path itself, or for an archive the copy of its
// first SubRip entry, written in ANSI under a fixed name in the private temporary folder (an
// archive without one gives an empty copy). "" when the copy cannot be written.
QString multi_file_working_file(const QString &listed);

// True when the file reads as a SubRip subtitle: its first lines have the SubRip shape and it
// holds a time line ("00:00:01,000 --> 00:00:02,000"). Random bytes, other formats and an
// unreadable file are not.
bool looks_like_subrip(const QString &file);

// "cc" when the file's text holds a closed-caption mark or "[", else "". Read as UTF-8 when it
// looks so, otherwise by its byte-order mark or in ANSI; an unreadable file gives "".
QString detect_cc_subtitle(const QString &file);

// The origin a quiet report's text gives: "br" for the Brazilian verdict, "pt" for the one
// with some Brazilian words or the one with nothing found, "" for any other text.
QString origin_from_quiet_report(const QString &report_text);

// True when the name printed by a quiet run is one of its reports (the usual name, or one made
// unique beside it): only such a file is read and deleted.
bool looks_like_quiet_report(const QString &path);

// The origin with "cc" added: "cc" alone, or origin + "_" + "cc".
QString with_cc(const QString &origin);

// The move of a file into a folder under its own name.
struct MoveOutcome {
    enum Kind { Moved, NameTaken, Failed } kind = Failed;
    QString reason; // for Failed: why
};
// Creates the folder (one level) when missing and moves the file into it, unless a file (or
// a link) of that name is already there; never overwrites.
MoveOutcome move_into_folder(const QString &file, const QString &folder);

} // namespace corvelo
