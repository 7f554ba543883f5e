#include "subtitles/subtitle_readers.h"

#include "foundation/fixed_text.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/large_buffers.h"
#include "subtitles/srt_layout_report.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/text_pieces.h"

#include <algorithm>
#include <charconv>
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
    QString index_markup_tokens[3] = {to_qstring(st::index_markup_token_1),
                                      to_qstring(st::index_markup_token_2),
                                      to_qstring(st::index_markup_token_3)};
};

const SrtMarkers &markers()
{
    static const SrtMarkers m;
    return m;
}

enum class SrtState { awaiting_number, awaiting_time, reading_text };

constexpr int minimum_subtitles = 5;
constexpr int progress_step = 256; // lines between two progress calls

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

std::vector<QStringView> views_of(const QStringList &lines)
{
    return std::vector<QStringView>(lines.begin(), lines.end());
}

} // namespace

QString append_with_bar(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    return a + QLatin1Char('|') + b;
}

QString line_or_empty(const QStringList &list, int i)
{
    if (i < 0 || i >= list.size())
        return QString();
    return list.at(i);
}

namespace {

// Whether any of the four UTF-16 units at p is below 0x0E (CR and LF are): four at once, as
// most units are not.
bool any_unit_below_0e(const char16_t *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return ((w - 0x000E000E000E000Eull) & ~w & 0x8000800080008000ull) != 0;
}

} // namespace

namespace {

// Calls add with each line of the text, split as text_line_views splits it.
template <class Add>
void for_each_split_line(QStringView text, Add &&add)
{
    const char16_t *u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype p = i;
        for (;;) {
            while (n - p >= 4 && !any_unit_below_0e(u + p))
                p += 4;
            if (p >= n || u[p] == u'\n' || u[p] == u'\r')
                break;
            ++p;
        }
        add(text.sliced(i, p - i));
        if (p >= n)
            break;
        i = (u[p] == u'\r' && p + 1 < n && u[p + 1] == u'\n') ? p + 2 : p + 1;
    }
}

} // namespace

std::vector<QStringView> text_line_views(QStringView text)
{
    std::vector<QStringView> lines;
    // Room for a line in every 8 units, more than text ever has: a large vector takes only the
    // memory it fills, and it is never moved while it grows. Past that it grows on its own.
    lines.reserve(std::size_t(text.size() / 8 + 1));
    prefer_large_pages(lines.data(), lines.capacity() * sizeof(QStringView));
    for_each_split_line(text, [&](QStringView line) { lines.push_back(line); });
    return lines;
}

TextLines text_lines_in_room(QString &text)
{
    TextLines out;
    // The views go behind the text's end, in memory it holds already, as long as they fit.
    const qsizetype size = text.size();
    auto *room_begin = reinterpret_cast<std::byte *>(text.data() + size + 1);
    auto *room_end = reinterpret_cast<std::byte *>(text.data() + text.capacity());
    const std::uintptr_t align = alignof(QStringView);
    auto *first = reinterpret_cast<QStringView *>((reinterpret_cast<std::uintptr_t>(room_begin) + align - 1) & ~(align - 1));
    const qsizetype room = reinterpret_cast<std::byte *>(first) < room_end
                               ? qsizetype((room_end - reinterpret_cast<std::byte *>(first)) / qsizetype(sizeof(QStringView)))
                               : 0;
    qsizetype count = 0;
    for_each_split_line(text, [&](QStringView line) {
        if (count < room) {
            new (first + count++) QStringView(line);
            return;
        }
        if (out.owned.empty()) {
            out.owned.reserve(std::size_t(size / 8 + 1));
            out.owned.assign(first, first + count);
        }
        out.owned.push_back(line);
    });
    out.views = out.owned.empty() ? std::span<const QStringView>(first, std::size_t(count))
                                  : std::span<const QStringView>(out.owned);
    return out;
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

namespace {

// Latin-1 letters lower-cased in place one for one ("A".."Z" and "À".."Þ" but "×" move by
// 0x20), as toLower() gives them; false, with the units left part done, at the first unit
// outside Latin-1 (the caller then lower-cases the text through toLower()).
bool lower_latin1_in_place(QChar *d, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u < u'A')
            continue;
        if (u >= 0x100)
            return false;
        if ((u <= u'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            d[i] = QChar(char16_t(u + 0x20));
    }
    return true;
}

// The text without its markup tokens (all three begin with "<"; most subtitles hold none).
QString without_markup_tokens(const QString &text)
{
    if (!text.contains(QLatin1Char('<')))
        return text;
    const QString(&tokens)[3] = markers().index_markup_tokens;
    QString t = replace_all_ignore_case(text, tokens[0], QString());
    t = replace_all_ignore_case(t, tokens[1], QString());
    return replace_all_ignore_case(t, tokens[2], QString());
}

// Appends the indexed form of one subtitle text to `out`: markup tokens removed, lower case.
void append_indexed_text(QString &out, const QString &text)
{
    const QString t = without_markup_tokens(text);
    const qsizetype at = out.size();
    out.append(t);
    if (!lower_latin1_in_place(out.data() + at, t.size())) {
        out.truncate(at);
        out.append(t.toLower());
    }
}

// The lower-case and indexed forms of a unit below 0x100, one look-up each; an indexed form of
// 0 marks a unit that only the general path handles ("<" and "{", which may begin a markup
// token, and NUL).
struct IndexTables {
    // The lower-case form in the low half, the indexed one in the high half: one look-up.
    std::uint32_t forms[0x100];
    char16_t lower(char16_t u) const { return char16_t(forms[u]); }
    char16_t indexed(char16_t u) const { return char16_t(forms[u] >> 16); }
};

IndexTables make_index_tables(TextEncoding encoding)
{
    IndexTables t;
    for (char16_t u = 0; u < 0x100; ++u) {
        QChar c(u);
        lower_latin1_in_place(&c, 1);
        const char16_t indexed = blanked_for_scan(c.unicode(), false, encoding) ? u' ' : c.unicode();
        t.forms[u] = c.unicode() | std::uint32_t(indexed) << 16;
    }
    for (const char16_t u : {u'\0', u'<', u'{'})
        t.forms[u] &= 0xFFFF;
    return t;
}

const IndexTables &index_tables(TextEncoding encoding)
{
    static const IndexTables utf8 = make_index_tables(TextEncoding::Utf8);
    static const IndexTables other = make_index_tables(TextEncoding::Ansi);
    return encoding == TextEncoding::Utf8 ? utf8 : other;
}

// Whether the text takes the one-pass path: all Latin-1, no markup, no NUL (most texts).
bool indexed_in_one_pass(const QString &text, const IndexTables &tables)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (t[i] >= 0x100 || !tables.indexed(t[i]))
            return false;
    return true;
}

// A text off the one-pass path: its lower-case and indexed forms as index_subtitle_words
// makes them.
struct IndexedForms {
    QString lower, indexed;
};

IndexedForms indexed_forms(const QString &text, TextEncoding encoding)
{
    IndexedForms f;
    append_indexed_text(f.lower, text);
    f.indexed = blank_punctuation_for_scan(f.lower, false, encoding);
    return f;
}

// A reader's word index and lower-case text are made at the end of the read from the texts it
// stored, text by text (no markup token holds a space, so this gives what blanking all the
// lower-case text at once gives; the tests hold the two against each other): " " + the forms
// of each text, sized first, then written in one pass.
class BatchIndex {
public:
    explicit BatchIndex(LoadedSubtitle &sub)
        : sub_(sub), first_(sub.subtitle_texts.size()), from_(sub.subtitle_lowercase_text.size())
    {
    }
    // The text stored last goes into the index.
    void add() { ++added_; }
    // room: memory to hold the two (see TextPieces), when nothing needs it any more.
    void finish(QString &&room = QString())
    {
        if (finished_)
            return;
        finished_ = true;
        if (added_ == 0) {
            QString blanked = blank_punctuation_for_scan(sub_.subtitle_lowercase_text.mid(from_), false,
                                                         sub_.subtitle_encoding);
            if (sub_.subtitle_word_index.isEmpty())
                sub_.subtitle_word_index = std::move(blanked);
            else
                sub_.subtitle_word_index += blanked;
            return;
        }
        const QStringList &texts = sub_.subtitle_texts;
        const IndexTables &tables = index_tables(sub_.subtitle_encoding);
        qsizetype lower_units = 0, index_units = 0;
        const bool fresh = sub_.subtitle_lowercase_text.isEmpty() && sub_.subtitle_word_index.isEmpty();
        if (fresh) {
            // Both in one block (the room when it is large enough), first with room for " " and
            // the text for every text: written in one pass when no form is longer than its text
            // (the markup a form leaves out only shortens it), else sized first below.
            qsizetype units = 0;
            for (qsizetype k = first_; k < first_ + added_; ++k)
                units += 1 + texts[k].size();
            TextPieces pieces(std::move(room), 2 * units + 2);
            QChar *lower = pieces.room(2 * units + 1);
            QChar *index = lower + units + 1;
            if (write_within(lower, index, units, lower_units, index_units)) {
                sub_.subtitle_lowercase_text = pieces.take(lower_units);
                pieces.skip_to(index);
                sub_.subtitle_word_index = pieces.take(index_units);
                pieces.release_unused();
                return;
            }
            room = pieces.give_back();
            lower_units = index_units = 0;
        }
        std::vector<IndexedForms> others; // of the texts off the one-pass path, in order
        std::vector<bool> one_pass(static_cast<std::size_t>(added_), false);
        for (qsizetype k = 0; k < added_; ++k) {
            const QString &t = texts[first_ + k];
            if ((one_pass[std::size_t(k)] = indexed_in_one_pass(t, tables))) {
                lower_units += 1 + t.size();
                index_units += 1 + t.size();
            } else {
                others.push_back(indexed_forms(t, sub_.subtitle_encoding));
                lower_units += 1 + others.back().lower.size();
                index_units += 1 + others.back().indexed.size();
            }
        }
        const auto write = [&](QChar *lower, QChar *index) {
            auto *l = reinterpret_cast<char16_t *>(lower);
            auto *x = reinterpret_cast<char16_t *>(index);
            std::size_t other = 0;
            for (qsizetype k = 0; k < added_; ++k) {
                *l++ = u' ';
                *x++ = u' ';
                if (!one_pass[std::size_t(k)]) {
                    const IndexedForms &f = others[other++];
                    l = std::copy(f.lower.utf16(), f.lower.utf16() + f.lower.size(), l);
                    x = std::copy(f.indexed.utf16(), f.indexed.utf16() + f.indexed.size(), x);
                    continue;
                }
                const QString &t = texts[first_ + k];
                const char16_t *u = reinterpret_cast<const char16_t *>(t.constData());
                for (qsizetype i = 0, n = t.size(); i < n; ++i) {
                    l[i] = tables.lower(u[i]);
                    x[i] = tables.indexed(u[i]);
                }
                l += t.size();
                x += t.size();
            }
        };
        if (fresh) {
            TextPieces pieces(std::move(room), lower_units + index_units + 2);
            QChar *lower = pieces.room(lower_units + index_units + 1);
            write(lower, lower + lower_units + 1);
            sub_.subtitle_lowercase_text = pieces.take(lower_units);
            sub_.subtitle_word_index = pieces.take(index_units);
            pieces.release_unused();
            return;
        }
        QString lower(lower_units, Qt::Uninitialized), index(index_units, Qt::Uninitialized);
        write(lower.data(), index.data());
        sub_.subtitle_lowercase_text += lower;
        sub_.subtitle_word_index += index;
    }
    ~BatchIndex() { finish(); }

private:
    // " " + the forms of every text, written at lower and at index while each fits in `units`
    // units; false when they do not (what was written is then of no use).
    bool write_within(QChar *lower, QChar *index, qsizetype units, qsizetype &lower_units,
                      qsizetype &index_units) const
    {
        const QStringList &texts = sub_.subtitle_texts;
        const IndexTables &tables = index_tables(sub_.subtitle_encoding);
        auto *l = reinterpret_cast<char16_t *>(lower);
        auto *x = reinterpret_cast<char16_t *>(index);
        qsizetype at_lower = 0, at_index = 0;
        for (qsizetype k = first_; k < first_ + added_; ++k) {
            const QString &t = texts[k];
            const char16_t *u = reinterpret_cast<const char16_t *>(t.constData());
            const qsizetype n = t.size();
            l[at_lower++] = u' ';
            x[at_index++] = u' ';
            qsizetype i = 0;
            for (; i < n; ++i) {
                const char16_t c = u[i];
                if (c >= 0x100)
                    break;
                const std::uint32_t forms = tables.forms[c];
                if (forms < 0x10000)
                    break;
                l[at_lower + i] = char16_t(forms);
                x[at_index + i] = char16_t(forms >> 16);
            }
            if (i == n) {
                at_lower += n;
                at_index += n;
                continue;
            }
            const IndexedForms f = indexed_forms(t, sub_.subtitle_encoding);
            if (at_lower + f.lower.size() > units || at_index + f.indexed.size() > units)
                return false;
            std::copy(f.lower.constData(), f.lower.constData() + f.lower.size(), lower + at_lower);
            std::copy(f.indexed.constData(), f.indexed.constData() + f.indexed.size(), index + at_index);
            at_lower += f.lower.size();
            at_index += f.indexed.size();
        }
        lower_units = at_lower;
        index_units = at_index;
        return true;
    }

    LoadedSubtitle &sub_;
    qsizetype first_, from_;
    qsizetype added_ = 0;
    bool finished_ = false;
};

// Room for what a read of n lines stores, about one subtitle in every `lines_per_cue` lines:
// the lists then grow once instead of step by step. Gives the units of the n lines with one
// more each (a line break): room for every piece a reader cuts from them.
qsizetype reserve_for_lines(LoadedSubtitle &sub, Lines lines, qsizetype n, int lines_per_cue, bool indexed)
{
    const qsizetype cues = n / lines_per_cue + 1;
    sub.subtitle_start_times.reserve(sub.subtitle_start_times.size() + cues);
    sub.subtitle_end_times.reserve(sub.subtitle_end_times.size() + cues);
    sub.subtitle_texts.reserve(sub.subtitle_texts.size() + cues);
    if (indexed)
        sub.row_captions.reserve(sub.row_captions.size() + cues);
    qsizetype units = 0;
    for (qsizetype k = 0; k < n; ++k)
        units += lines[k].size() + 1;
    return units;
}

} // namespace

void index_subtitle_words(LoadedSubtitle &sub, const QString &text)
{
    QString t;
    append_indexed_text(t, text);
    sub.subtitle_word_index += QLatin1Char(' ');
    sub.subtitle_word_index += blank_punctuation_for_scan(t, false, sub.subtitle_encoding);
    sub.subtitle_lowercase_text += QLatin1Char(' ');
    sub.subtitle_lowercase_text += t;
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

// The SubRip reader in its steps: a number line, a time line, then text lines until the next
// cue's time line or the end, each cue stored as it closes.
class SrtReader {
public:
    // Where in the text the lines are views of every "|" and blank-line placeholder is (marks),
    // and every last unit of the time-line marker (ends), in order: the open finds them all at
    // once, and the reader then looks into a cue, or a line, only when one lies in it.
    struct TextMarks {
        std::vector<const QChar *> marks, ends;
    };

    // room: memory for the first pieces (see TextPieces).
    SrtReader(LoadedSubtitle &sub, Lines lines, bool interfase, bool advanced_mode, BatchIndex &index,
              QString &&room = QString(), const TextMarks *marks = nullptr)
        : sub_(sub), lines_(lines), n_(lines_to_read(lines)), interfase_(interfase), advanced_(advanced_mode),
          marks_(marks), index_(index),
          pieces_(std::move(room), reserve_for_lines(sub, lines, n_, 3, interfase) + 64)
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
        ReadResult r;
        r.ok = cue_ >= minimum_subtitles + 1;
        return r;
    }

private:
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
        if (advanced_)
            check_block_layout_errors(sub_.other_errors_report, cue_, start, end, cue_text, &pieces_);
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
    SrtState state_ = SrtState::awaiting_number;
    QStringView number_line_, time_line_;
    std::vector<QStringView> cue_lines_; // the text lines of the cue being read, left-trimmed
    TextPieces pieces_; // what the cues store
};

} // namespace

ReadResult analisar_srt(LoadedSubtitle &sub, Lines lines, bool interfase, const ReadProgress &progress,
                        bool advanced_mode)
{
    BatchIndex index(sub);
    return SrtReader(sub, lines, interfase, advanced_mode, index).read(progress);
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

ReadResult read_subtitle_text(LoadedSubtitle &sub, bool subrip, QString &&text, TextLines &&lines,
                              const ReadProgress &progress, bool advanced_mode, QString &&room)
{
    QString own_text = std::move(text);
    TextLines own_lines = std::move(lines);
    BatchIndex index(sub);
    SrtReader::TextMarks marks;
    if (subrip) {
        const QStringView t(own_text);
        const auto find_all = [&t](QChar unit, std::vector<const QChar *> &into) {
            for (qsizetype at = t.indexOf(unit); at >= 0; at = t.indexOf(unit, at + 1))
                into.push_back(t.data() + at);
        };
        find_all(QLatin1Char('|'), marks.marks);
        find_all(markers().blank_line_placeholder.back(), marks.marks);
        std::sort(marks.marks.begin(), marks.marks.end());
        find_all(markers().time_line_marker.back(), marks.ends);
    }
    const ReadResult read =
        subrip ? SrtReader(sub, own_lines.views, true, advanced_mode, index, std::move(room), &marks).read(progress)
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
    TextPieces pieces(std::move(room), reserve_for_lines(sub, lines, total, 1, true) + 64);
    int counter = 1;
    for (int k = 0; k < total; ++k) {
        if (progress && k % progress_step == 0)
            progress(k, total);
        const QStringView line = lines[k];
        if (!line.startsWith(QLatin1Char('{')))
            continue;
        const qsizetype close1 = line.indexOf(QLatin1Char('}'));
        const QStringView rest = line.sliced(close1 + 1); // all of it when there is no "}"
        const qsizetype close2 = rest.indexOf(QLatin1Char('}'));
        char digits[16];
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
    if (progress)
        progress(total, total);
    pieces.release_unused();

    ReadResult r;
    r.ok = counter - 1 >= minimum_subtitles;
    return r;
}

} // namespace

} // namespace corvelo
