#include "subtitles/srt_reader.h"

#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/srt_layout_report.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/text_pieces.h"
#include "subtitles/unit_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

// The SubRip texts the reader looks for on every line, made into strings once.
struct SrtMarkers {
    QString time_line_marker = to_qstring(st::time_line_marker);
    QString time_separator = to_qstring(st::time_separator);
    QString start_time_terminator = to_qstring(st::start_time_terminator);
    QString blank_line_placeholder = to_qstring(st::blank_line_placeholder);
};

const SrtMarkers &markers()
{
    static const SrtMarkers m;
    return m;
}

enum class SrtState { awaiting_number, awaiting_time, reading_text };

using Lines = std::span<const QStringView>;

// The text lines of a cue joined by "|", as append_with_bar adds them one by one: empty lines
// before the first line with text add nothing. One allocation of the exact size.
QString join_cue_lines(std::span<const QStringView> lines)
{
    qsizetype first = 0;
    while (first < qsizetype(lines.size()) && lines[first].isEmpty())
        ++first;
    if (first == qsizetype(lines.size()))
        return QString();
    qsizetype units = 0;
    for (qsizetype i = first; i < qsizetype(lines.size()); ++i)
        units += lines[i].size() + 1;
    QString joined;
    joined.reserve(units - 1);
    for (qsizetype i = first; i < qsizetype(lines.size()); ++i) {
        if (i > first)
            joined.append(QLatin1Char('|'));
        joined.append(lines[i]);
    }
    return joined;
}

// Leading spaces, tabs and control characters removed.
QStringView trim_left_controls(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].unicode() <= 0x20)
        ++i;
    return s.sliced(i);
}

// A cue's number line: digits alone, blanks around them allowed.
bool is_cue_number(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Where the piece begins in the line, or -1. Quicker than a general search on a short line:
// the unit under the piece's end tells how far the piece can move on (most units are not in
// the piece at all, and then it moves by its whole length).
qsizetype find_in_line(QStringView line, QStringView piece)
{
    const qsizetype m = piece.size();
    if (m == 0)
        return 0;
    const char16_t *u = line.utf16();
    const char16_t *p = piece.utf16();
    for (qsizetype i = m - 1; i < line.size();) {
        const char16_t c = u[i];
        if (c == p[m - 1] && std::equal(p, p + m - 1, u + i - (m - 1)))
            return i - (m - 1);
        qsizetype shift = m;
        for (qsizetype k = m - 2; k >= 0; --k)
            if (p[k] == c) {
                shift = m - 1 - k;
                break;
            }
        i += shift;
    }
    return -1;
}

// Whether the line holds the piece: its last unit looked for four units at once (in most lines
// it is not there at all), then the rest compared where it is.
bool holds(QStringView line, const QString &piece)
{
    const qsizetype m = piece.size(), n = line.size();
    if (m == 0)
        return true;
    const char16_t *u = line.utf16();
    const char16_t *p = reinterpret_cast<const char16_t *>(piece.constData());
    const char16_t last = p[m - 1];
    const std::uint64_t lanes = 0x0001000100010001ull * last;
    const auto ends_here = [&](qsizetype i) { return i >= m - 1 && std::equal(p, p + m - 1, u + i - (m - 1)); };
    qsizetype i = 0;
    for (; n - i >= 4; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, u + i, sizeof w);
        const std::uint64_t x = w ^ lanes;
        if (((x - 0x0001000100010001ull) & ~x & 0x8000800080008000ull) == 0)
            continue;
        for (qsizetype k = i; k < i + 4; ++k)
            if (u[k] == last && ends_here(k))
                return true;
    }
    for (; i < n; ++i)
        if (u[i] == last && ends_here(i))
            return true;
    return false;
}

// How many lines are read: trailing empty lines are dropped, except the one empty line that
// follows a final time line.
qsizetype lines_to_read(Lines lines)
{
    for (qsizetype k = qsizetype(lines.size()) - 1; k >= 0; --k) {
        if (!lines[k].isEmpty())
            return k + 1;
        if (k > 0 && lines[k - 1].indexOf(markers().time_separator) > 0)
            return k + 1;
    }
    return qsizetype(lines.size());
}

// The SubRip reader in its steps: a number line, a time line, then text lines until the next
// cue's time line or the end, each cue stored as it closes.
class SrtReader {
public:
    using TextMarks = SrtTextMarks;

    // room: memory for the first pieces (see TextPieces).
    SrtReader(LoadedSubtitle &sub, Lines lines, bool interfase, bool advanced_mode, BatchIndex &index,
              QString &&room = QString(), const TextMarks *marks = nullptr)
        : sub_(sub), lines_(lines), n_(lines_to_read(lines)), interfase_(interfase), advanced_(advanced_mode),
          marks_(marks), index_(index),
          pieces_(std::move(room), reserve_for_lines(sub, lines, n_, cues_at_most(marks, n_), interfase) + 64)
    {
    }

    ReadResult read(const ReadProgress &progress)
    {
        if (progress)
            progress(0, int(n_));
        for (qsizetype k = 0; k < n_; ++k) {
            if (progress && k % progress_step == 0)
                progress(int(k), int(n_));
            const QStringView line = lines_[k];
            switch (state_) {
            case SrtState::awaiting_number:
                number_line_ = line;
                state_ = SrtState::awaiting_time;
                break;
            case SrtState::awaiting_time:
                if (holds_marker(line)) {
                    time_line_ = line;
                    state_ = SrtState::reading_text;
                }
                break;
            case SrtState::reading_text:
                if (!read_text_line(k, line)) {
                    hand_over_layout();
                    ReadResult r;
                    r.message = to_qstring(st::msg_not_a_subtitle) + QStringLiteral("\r\n\r\n")
                                + to_qstring(st::msg_time_line_cue) + QString::number(cue_);
                    return r;
                }
                break;
            }
        }
        if (progress)
            progress(int(n_), int(n_));
        pieces_.release_unused();
        hand_over_layout();
        ReadResult r;
        r.ok = cue_ >= minimum_subtitles + 1;
        return r;
    }

private:
    // How many cues n lines can give at most: one a time line when the marks tell where the
    // time lines may be, else one in three lines (a guess: the lists grow past it).
    static qsizetype cues_at_most(const TextMarks *marks, qsizetype n)
    {
        return marks ? std::min(marks->time_lines + 1, n + 1) : n / 3 + 1;
    }

    // The cues stored, from the first with a layout finding on, go to the layout report (its
    // entries are written when it is first shown).
    void hand_over_layout()
    {
        if (first_finding_ >= 0)
            sub_.other_errors_report.add_blocks(sub_.subtitle_start_times, sub_.subtitle_end_times,
                                                sub_.subtitle_texts, first_finding_, first_finding_number_);
        first_finding_ = -1;
    }

    // Line k while a cue's text is read; false when a cue it closes has a broken time line.
    bool read_text_line(qsizetype k, QStringView line)
    {
        const QStringView trimmed = trim_left_controls(line);
        if (holds_marker(trimmed)) {
            // The next cue's time line. The line before it is that cue's number line when it is
            // a number or follows a blank line, and a blank line before the number line only
            // separates the cues; any other line is text of this cue, so a file without blank
            // lines (or without numbers) loses nothing.
            const qsizetype count = qsizetype(cue_lines_.size());
            const bool number_before =
                count > 0 && (is_cue_number(cue_lines_.back()) || (count > 1 && cue_lines_[count - 2].isEmpty()));
            QStringView next_number;
            if (number_before) {
                next_number = lines_[k - 1];
                cue_lines_.pop_back();
            }
            while (!cue_lines_.empty() && cue_lines_.back().isEmpty())
                cue_lines_.pop_back();
            const bool stored = store();
            number_line_ = next_number;
            time_line_ = line;
            state_ = SrtState::reading_text;
            return stored;
        }
        cue_lines_.push_back(trimmed);
        return k == n_ - 1 ? store() : true;
    }

    // Stores the cue read so far; false when its time line has no separator.
    bool store()
    {
        const SrtMarkers &m = markers();
        // The terminator begins the separator: the separator is at the first terminator or
        // further on.
        const qsizetype term = find_in_line(time_line_, m.start_time_terminator);
        if (term < 0)
            return false;
        qsizetype sep = term;
        if (!time_line_.sliced(term).startsWith(m.time_separator)) {
            sep = find_in_line(time_line_.sliced(term + 1), m.time_separator);
            if (sep < 0)
                return false;
            sep += term + 1;
        }
        QString start = pieces_.copy(time_line_.left(term));
        QString end = pieces_.copy(time_line_.sliced(sep + m.time_separator.size()));
        QString cue_text = cue_text_piece();
        if (interfase_)
            sub_.row_captions.append(pieces_.copy(number_line_));
        if (advanced_ && first_finding_ < 0 && block_has_layout_findings(cue_text)) {
            first_finding_ = sub_.subtitle_texts.size();
            first_finding_number_ = cue_;
        }
        sub_.subtitle_start_times.append(std::move(start));
        sub_.subtitle_end_times.append(std::move(end));
        sub_.subtitle_texts.append(std::move(cue_text));
        if (interfase_)
            index_.add();
        ++cue_;
        number_line_ = QStringView();
        time_line_ = QStringView();
        cue_lines_.clear();
        state_ = SrtState::awaiting_number;
        return true;
    }

    // The cue's text lines joined by "|", the blank-line placeholder removed and a space put
    // after each dialogue dash that lacks one: written straight into a piece when there is
    // nothing to change (most cues), else made as the general routines make it.
    QString cue_text_piece()
    {
        const std::span<const QStringView> lines(cue_lines_);
        qsizetype first = 0;
        while (first < qsizetype(lines.size()) && lines[first].isEmpty())
            ++first;
        if (first == qsizetype(lines.size()))
            return QString();
        qsizetype units = -1;
        for (qsizetype i = first; i < qsizetype(lines.size()); ++i)
            units += lines[i].size() + 1;
        QChar *d = pieces_.room(units);
        qsizetype at = 0;
        for (qsizetype i = first; i < qsizetype(lines.size()); ++i) {
            if (i > first)
                d[at++] = QLatin1Char('|');
            std::copy(lines[i].begin(), lines[i].end(), d + at);
            at += lines[i].size();
        }
        bool as_joined = true;
        if (!mark_within(lines[first].data(), lines.back().data() + lines.back().size())) {
            // The only "|" are those put between the lines.
            for (qsizetype i = first; i < qsizetype(lines.size()) && as_joined; ++i)
                as_joined = !lines[i].startsWith(QLatin1Char('-'));
        } else {
            const QStringView joined(d, units);
            as_joined = !joined.contains(markers().blank_line_placeholder.back()) && !dash_begins_a_line(joined);
        }
        if (as_joined)
            return pieces_.take(units);
        QString text = join_cue_lines(lines);
        if (text.contains(markers().blank_line_placeholder.back())) // a character without case
            text = replace_all_ignore_case(text, markers().blank_line_placeholder, QString());
        return pieces_.copy(space_after_dialogue_dash(text));
    }

    // Whether a "|" or a blank-line placeholder may lie from begin to end (the cues come in
    // order, so the marks before them are passed over for good).
    bool mark_within(const QChar *begin, const QChar *end)
    {
        if (!marks_)
            return true;
        const std::vector<const QChar *> &marks = marks_->marks;
        while (next_mark_ < marks.size() && marks[next_mark_] < begin)
            ++next_mark_;
        return next_mark_ < marks.size() && marks[next_mark_] < end;
    }

    // Whether the line holds the time-line marker (the lines come in order, each once).
    bool holds_marker(QStringView line)
    {
        if (!marks_)
            return holds(line, markers_.time_line_marker);
        const std::vector<const QChar *> &ends = marks_->ends;
        const QChar *begin = line.data(), *end = begin + line.size();
        while (next_end_ < ends.size() && ends[next_end_] < begin)
            ++next_end_;
        const QStringView marker(markers_.time_line_marker);
        for (std::size_t k = next_end_; k < ends.size() && ends[k] < end; ++k)
            if (ends[k] - begin >= marker.size() - 1 && QStringView(ends[k] - (marker.size() - 1), marker.size()) == marker)
                return true;
        return false;
    }

    // Whether a line of the text ("|" parts) begins with "-".
    static bool dash_begins_a_line(QStringView text)
    {
        if (text.startsWith(QLatin1Char('-')))
            return true;
        for (qsizetype bar = text.indexOf(QLatin1Char('|')); bar >= 0; bar = text.indexOf(QLatin1Char('|'), bar + 1))
            if (bar + 1 < text.size() && text[bar + 1] == QLatin1Char('-'))
                return true;
        return false;
    }

    LoadedSubtitle &sub_;
    const Lines lines_;
    const qsizetype n_;
    const bool interfase_;
    const bool advanced_;
    const SrtMarkers &markers_ = markers();
    const TextMarks *const marks_;
    std::size_t next_mark_ = 0, next_end_ = 0;
    BatchIndex &index_;
    int cue_ = 1;
    qsizetype first_finding_ = -1; // where in the lists the first cue with a layout finding is
    int first_finding_number_ = 0;
    SrtState state_ = SrtState::awaiting_number;
    QStringView number_line_, time_line_;
    std::vector<QStringView> cue_lines_; // the text lines of the cue being read, left-trimmed
    TextPieces pieces_; // what the cues store
};

} // namespace

SrtTextMarks find_srt_marks(QStringView t)
{
    SrtTextMarks marks;
    // One pass, eight units at a time where none of the three is.
    const char16_t bar = u'|', placeholder = markers().blank_line_placeholder.back().unicode(),
                   marker_end = markers().time_line_marker.back().unicode();
    const char16_t *u = t.utf16();
    const auto note = [&](qsizetype at) {
        if (u[at] == bar || u[at] == placeholder)
            marks.marks.push_back(t.data() + at);
        else if (u[at] == marker_end)
            marks.ends.push_back(t.data() + at);
    };
    qsizetype at = 0;
    for (; t.size() - at >= unit_blocks::width; at += unit_blocks::width) {
        if (!unit_blocks::any_of(u + at, bar, placeholder, marker_end))
            continue;
        for (unsigned bits = unit_blocks::lanes_equal(u + at, bar, placeholder); bits; bits &= bits - 1)
            marks.marks.push_back(t.data() + at + std::countr_zero(bits));
        for (unsigned bits = unit_blocks::lanes_equal(u + at, marker_end, marker_end); bits; bits &= bits - 1)
            marks.ends.push_back(t.data() + at + std::countr_zero(bits));
    }
    for (; at < t.size(); ++at)
        note(at);
    const QStringView marker(markers().time_line_marker);
    for (const QChar *end : marks.ends)
        marks.time_lines += end - t.data() >= marker.size() - 1
                            && QStringView(end - (marker.size() - 1), marker.size()) == marker;
    return marks;
}

ReadResult read_srt(LoadedSubtitle &sub, std::span<const QStringView> lines, bool interfase, bool advanced_mode,
                    BatchIndex &index, const ReadProgress &progress, QString &&room, const SrtTextMarks *marks)
{
    return SrtReader(sub, lines, interfase, advanced_mode, index, std::move(room), marks).read(progress);
}

} // namespace corvelo
