#pragma once

#include "foundation/text_encoding.h"
#include "subtitles/srt_layout_report.h"

#include <QString>
#include <QStringList>

namespace corvelo {

// The subtitle that is open: parallel lists, item n-1 for subtitle n, and the open-file
// state. The window's subtitle list mirrors row_captions and the three lists.
struct LoadedSubtitle {
    QStringList subtitle_start_times;
    QStringList subtitle_end_times;
    QStringList subtitle_texts;        // lines joined by "|"
    QStringList row_captions;          // "Nr" column: the cue number as the file writes it
    QStringList subtitle_output_lines; // built by the writers

    QString subtitle_file_path;
    QString subtitle_extension;        // without the dot, as written in the name
    TextEncoding subtitle_encoding = TextEncoding::None; // what it was read in, and is saved in
    QString subtitle_word_index;       // " " + punctuation-blanked lower-case text, per subtitle
    QString subtitle_lowercase_text;   // " " + lower-case text with punctuation, per subtitle
    QString subtitle_count_text;

    LayoutReport other_errors_report;  // SubRip layout findings (advanced mode)

    int count() const { return subtitle_texts.size(); }
    bool empty() const { return subtitle_texts.isEmpty(); }
};

} // namespace corvelo
