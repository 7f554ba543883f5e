#pragma once

#include "subtitles/subtitle_readers.h"
#include "subtitles/subtitle_word_index.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace corvelo {

// The SubRip reader behind analisar_srt and the open's read, and what it shares with the
// MicroDVD reader. For the readers' own files only.

// Fewer subtitles than this are not a subtitle file.
inline constexpr int minimum_subtitles = 5;
// Lines read between two progress calls.
inline constexpr int progress_step = 256;

// Room for what a read of n lines stores, about `cues` subtitles: the lists then grow once
// instead of step by step, their memory made ready for the writes. Gives the units of the n
// lines with one more each (a line break): room for every piece a reader cuts from them.
qsizetype reserve_for_lines(LoadedSubtitle &sub, std::span<const QStringView> lines, qsizetype n, qsizetype cues,
                            bool indexed);

// Where in a text every "|" and blank-line placeholder is (marks), and every last unit of the
// time-line marker (ends), in order: the open finds them all at once, and the reader then looks
// into a cue, or a line, only when one lies in it.
struct SrtTextMarks {
    std::vector<const QChar *> marks, ends;
    qsizetype time_lines = 0; // the ends where a whole marker ends: the most time lines there are
};
SrtTextMarks find_srt_marks(QStringView text);

// Reads SubRip lines into the lists (see analisar_srt), the stored texts counted into the
// index. room: memory for the first pieces (see TextPieces); marks: those of the text the lines
// are views of, when known.
ReadResult read_srt(LoadedSubtitle &sub, std::span<const QStringView> lines, bool interfase, bool advanced_mode,
                    BatchIndex &index, const ReadProgress &progress, QString &&room = QString(),
                    const SrtTextMarks *marks = nullptr);

} // namespace corvelo
