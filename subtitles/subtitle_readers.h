#pragma once

#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_word_index.h"
#include "subtitles/text_lines.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>
#include <vector>

namespace corvelo {

// Called now and then while a reader works: lines done, lines in all.
using ReadProgress = std::function<void(int done, int total)>;

// What a reader gives back. On failure, message is the reader's own text when it has one
// (a SubRip time line without separator, a MicroDVD text without any "{"); it is empty for
// the "too few subtitles" case, whose message belongs to the open routine.
struct ReadResult {
    bool ok = false;
    QString message;
};

// Empties the three lists, the row captions, the word index, the lower-case text and the
// layout report: the state before a reader runs.
void limpa_tudo_antes_analise(LoadedSubtitle &sub);

// Reads SubRip lines into the lists (appending). With interfase, the row captions are filled
// and the words indexed. In advanced mode the layout of every cue goes to
// other_errors_report. ok when at least 5 cues were stored.
ReadResult analisar_srt(LoadedSubtitle &sub, const QStringList &lines, bool interfase = true,
                        const ReadProgress &progress = {}, bool advanced_mode = false);
// The same over views of the lines (what the open gives it: no copy of a line).
ReadResult analisar_srt(LoadedSubtitle &sub, std::span<const QStringView> lines, bool interfase = true,
                        const ReadProgress &progress = {}, bool advanced_mode = false);

// Reads MicroDVD lines into the lists (appending), with row captions and the word index.
// ok when at least 5 subtitles were stored.
ReadResult analisar_sub(LoadedSubtitle &sub, const QStringList &lines,
                        const ReadProgress &progress = {});
ReadResult analisar_sub(LoadedSubtitle &sub, std::span<const QStringView> lines,
                        const ReadProgress &progress = {});

// The open's read of SubRip (subrip) or MicroDVD lines, views into text, with row captions and
// the word index (and the layout report in advanced mode). The text and the lines are taken
// over; the text's memory, no longer needed once the cues are stored, then holds the
// lower-case text and the word index when it has room for them: a large file's text is never
// held beside them, nor new memory taken for them. room: memory whose contents are no longer
// needed (the file's bytes, once decoded), filled with the stored cues first.
ReadResult read_subtitle_text(LoadedSubtitle &sub, bool subrip, QString &&text, TextLines &&lines,
                              const ReadProgress &progress = {}, bool advanced_mode = false,
                              QString &&room = QString());

} // namespace corvelo
