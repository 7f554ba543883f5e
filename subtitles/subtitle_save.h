#pragma once

#include "subtitles/loaded_subtitle.h"

#include <QString>
#include <QStringList>

namespace corvelo {

// The backup options of the options frame.
struct BackupOptions {
    bool enabled = false;            // "Fazer backup"
    bool in_subtitle_folder = true;  // "Na pasta da legenda"
    bool in_other_folder = false;    // "Outra pasta"
    QString folder;                  // the other folder
};

struct SaveOutcome {
    bool ok = false;
    QString message;      // why nothing was written (already shown through ui())
    QString backup_path;  // the backup made by this save, or ""
};

// subtitle_output_lines := the SubRip lines of the lists (renumbered from 1).
void processar_srt(LoadedSubtitle &sub);
// subtitle_output_lines := the MicroDVD lines of the lists.
void processar_sub(LoadedSubtitle &sub);

// The bytes of lines as written in the encoding: ANSI is Windows-1252 without a byte-order
// mark, anything else UTF-8 with one; CR LF after every line.
QByteArray encode_subtitle_lines(const QStringList &lines, TextEncoding encoding);

// "Guardar" after the editor's text is committed: the writer of the subtitle's format, then
// guardar_legendas. Writes nothing when no subtitle is loaded or when a subtitle to be written
// in ANSI holds a character that Windows-1252 lacks (the message names the subtitle).
SaveOutcome save_loaded_subtitle(LoadedSubtitle &sub, const BackupOptions &options,
                                 bool show_messages = true);

} // namespace corvelo
