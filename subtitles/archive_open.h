#pragma once

#include "subtitles/subtitle_open.h"

#include <QString>

namespace corvelo {

// Opening a subtitle out of a zip or rar archive: the subtitle entries are listed, one is
// chosen (through ui() when there are several), its text is copied under its bare file name
// into the program's private temporary folder, and the copy is opened like any subtitle.
OpenOutcome ler_str_zip(const QString &archive, bool interfase, LoadedSubtitle &sub, const OpenContext &ctx = {});

// open_file_by_extension with the archive handler of this file installed: what the caller
// gets back for an archive is the outcome of opening its entry.
OpenOutcome open_file_with_archives(const QString &file, bool interfase, LoadedSubtitle &sub, OpenContext ctx = {});

// The text of the archive's first entry whose name ends in "srt" in any case; "" when there is
// none or it cannot be read.
QString zip_load_first_srt(const QString &zip, bool advanced_mode = false);

// The file name part of a stored entry name, safe as a file name in one folder: no folder
// part (either separator), no control characters, never "." or ".."; "" when nothing is left.
QString bare_entry_file_name(const QString &stored_name);

} // namespace corvelo
