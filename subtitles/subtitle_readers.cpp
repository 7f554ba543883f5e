/*
 * Turns the lines of a SubRip or MicroDVD text into the loaded subtitle's parallel lists of start
 * times, end times, texts and row captions, and feeds each stored subtitle to a BatchIndex for the
 * word index. The QStringList overloads make views of the lines and call the view overloads. The
 * open goes through read_subtitle_text instead, which holds the whole text and hands its memory to
 * the index once the reader ends. The readers only append, so limpa_tudo_antes_analise must empty
 * the state first.
 */
#include "subtitles/subtitle_readers.h"

#include "foundation/fixed_text.h"
#include "subtitles/large_buffers.h"
#include "subtitles/srt_reader.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/text_pieces.h"

#include <algorithm>
#include <charconv>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

using Lines = std::span<const QStringView>;

// Each view points into the list's own strings, so the list must outlive the vector; the overloads
// below keep both alive for the whole read.
std::vector<QStringView> views_of(const QStringList &lines)
{
    return std::vector<QStringView>(lines.begin(), lines.end());
}

} // namespace

// '|' is the line separator inside a text, which processar_srt turns into CR LF; an empty a gives
// b alone, so "" and "x" give "x", not "|x".
QString append_with_bar(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    return a + QLatin1Char('|') + b;
}

// Any out-of-range index, negative ones included, gives an empty string instead of reaching at().
QString line_or_empty(const QStringList &list, int i)
{
    if (i < 0 || i >= list.size())
        return QString();
    return list.at(i);
}

void limpa_tudo_antes_analise(LoadedSubtitle &sub)
{
    sub.subtitle_start_times.clear();
    sub.subtitle_end_times.clear();
    sub.subtitle_texts.clear();
    sub.row_captions.clear();
    sub.subtitle_word_index.clear();
    sub.subtitle_lowercase_text.clear();
    sub.other_errors_report.clear();
}

// Grows the three lists, and the row captions when indexed, by cues slots each and readies that
// memory for writing. The return is separate from the lists: the UTF-16 units of the first n lines
// plus one per line. For example, lines "ab" and "c" with n = 2 give 3 + 2 = 5. The caller uses
// this to size its piece pool.
qsizetype reserve_for_lines(LoadedSubtitle &sub, Lines lines, qsizetype n, qsizetype cues, bool indexed)
{
    const auto reserve = [cues](QStringList &list) {
        list.reserve(list.size() + cues);
        prepare_for_writing(list.data() + list.size(), std::size_t(cues) * sizeof(QString));
    };
    reserve(sub.subtitle_start_times);
    reserve(sub.subtitle_end_times);
    reserve(sub.subtitle_texts);
    if (indexed)
        reserve(sub.row_captions);
    qsizetype units = 0;
    for (qsizetype k = 0; k < n; ++k)
        units += lines[k].size() + 1;
    return units;
}

ReadResult analisar_srt(LoadedSubtitle &sub, const QStringList &lines, bool interfase,
                        const ReadProgress &progress, bool advanced_mode)
{
    const std::vector<QStringView> views = views_of(lines);
    return analisar_srt(sub, Lines(views), interfase, progress, advanced_mode);
}

namespace {

// The MicroDVD reader: a subtitle a line, "{start}{end}text".
ReadResult read_microdvd(LoadedSubtitle &sub, Lines lines, const ReadProgress &progress, BatchIndex &index,
                         QString &&room = QString());

} // namespace

ReadResult analisar_srt(LoadedSubtitle &sub, Lines lines, bool interfase, const ReadProgress &progress,
                        bool advanced_mode)
{
    BatchIndex index(sub);
    return read_srt(sub, lines, interfase, advanced_mode, index, progress);
}

ReadResult analisar_sub(LoadedSubtitle &sub, const QStringList &lines, const ReadProgress &progress)
{
    const std::vector<QStringView> views = views_of(lines);
    return analisar_sub(sub, Lines(views), progress);
}

ReadResult analisar_sub(LoadedSubtitle &sub, Lines lines, const ReadProgress &progress)
{
    BatchIndex index(sub);
    return read_microdvd(sub, lines, progress, index);
}

// Text and lines are moved into locals held for the whole read; the lines, views into the text,
// are dropped before finish takes the text over.
ReadResult read_subtitle_text(LoadedSubtitle &sub, bool subrip, QString &&text, TextLines &&lines,
                              const ReadProgress &progress, bool advanced_mode, QString &&room)
{
    QString own_text = std::move(text);
    TextLines own_lines = std::move(lines);
    BatchIndex index(sub);
    SrtTextMarks marks;
    // The SubRip marks are found over the whole text before the reader runs and are passed to it;
    // MicroDVD needs none.
    if (subrip)
        marks = find_srt_marks(own_text);
    const ReadResult read = subrip ? read_srt(sub, own_lines.views, true, advanced_mode, index, progress,
                                              std::move(room), &marks)
                                   : read_microdvd(sub, own_lines.views, progress, index, std::move(room));
    own_lines = TextLines();
    // The text's memory holds the lower-case text and the word index next.
    index.finish(std::move(own_text));
    return read;
}

namespace {

ReadResult read_microdvd(LoadedSubtitle &sub, Lines lines, const ReadProgress &progress, BatchIndex &index,
                         QString &&room)
{
    // A text with no '{' on any line is refused at once with the reader's own message, before
    // anything is reserved.
    bool any_brace = false;
    for (QStringView line : lines) {
        if (line.contains(QLatin1Char('{'))) {
            any_brace = true;
            break;
        }
    }
    if (!any_brace) {
        ReadResult r;
        r.message = to_qstring(st::msg_not_a_subtitle);
        return r;
    }

    const int total = int(lines.size());
    // Each list gets total + 1 slots; the pool starts from room and is sized by all the lines'
    // characters plus one per line, and 64 more.
    TextPieces pieces(std::move(room), reserve_for_lines(sub, lines, total, total + 1, true) + 64);
    int counter = 1;
    for (int k = 0; k < total; ++k) {
        if (progress && k % progress_step == 0)
            progress(k, total);
        const QStringView line = lines[k];
        // Lines not starting with '{' are skipped and take no number, so the captions count stored
        // subtitles only.
        if (!line.startsWith(QLatin1Char('{')))
            continue;
        // For "{10}{20}Hi": close1 = 3, start "{10}", rest "{20}Hi", close2 = 3, end "{20}", text
        // "Hi". With no '}' close1 is -1, so the start is "" and rest is the whole line; the
        // second brace works the same way.
        const qsizetype close1 = line.indexOf(QLatin1Char('}'));
        const QStringView rest = line.sliced(close1 + 1); // all of it when there is no "}"
        const qsizetype close2 = rest.indexOf(QLatin1Char('}'));
        char digits[16];
        // The caption is the counter's decimal digits, written straight into pool memory as
        // QChars; 16 chars hold any int.
        const auto written = std::to_chars(digits, digits + sizeof digits, counter);
        QChar *caption = pieces.room(written.ptr - digits);
        std::copy(digits, written.ptr, caption);
        sub.row_captions.append(pieces.take(written.ptr - digits));
        sub.subtitle_start_times.append(pieces.copy(line.first(close1 + 1))); // "" without "}"
        sub.subtitle_end_times.append(pieces.copy(rest.first(close2 + 1)));
        sub.subtitle_texts.append(pieces.copy(rest.sliced(close2 + 1)));
        index.add();
        ++counter;
    }
    // A final total/total report, since the step rarely lands on the last line.
    if (progress)
        progress(total, total);
    pieces.release_unused();

    ReadResult r;
    // Only lines that started with '{' count toward minimum_subtitles.
    r.ok = counter - 1 >= minimum_subtitles;
    return r;
}

} // namespace

} // namespace corvelo
