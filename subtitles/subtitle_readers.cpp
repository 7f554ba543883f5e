#include "subtitles/subtitle_readers.h"

#include "foundation/program_flags.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/srt_layout_report.h"
#include "subtitles/subtitle_texts.h"

namespace corvelo {

namespace st = subtitle_texts;

namespace {

enum class SrtState { awaiting_number, awaiting_time, reading_text };

constexpr int minimum_subtitles = 5;
constexpr int progress_step = 256; // lines between two progress calls

// The text lines of a cue joined by "|", as append_with_bar adds them one by one: empty lines
// before the first line with text add nothing.
QString join_cue_lines(const QStringList &lines)
{
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).isEmpty())
        ++first;
    return first == 0 ? lines.join(QLatin1Char('|')) : lines.mid(first).join(QLatin1Char('|'));
}

// Leading spaces, tabs and control characters removed.
QString trim_left_controls(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).unicode() <= 0x20)
        ++i;
    return i == 0 ? s : s.mid(i);
}

// A cue's number line: digits alone, blanks around them allowed.
bool is_cue_number(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Whether the text holds the piece: most texts do not even hold its last character, which a
// fast search of one character tells.
bool holds(const QString &text, const QString &piece)
{
    return piece.isEmpty() || (text.contains(piece.back()) && text.contains(piece));
}

// How many lines are read: trailing empty lines are dropped, except the one empty line that
// follows a final time line.
qsizetype lines_to_read(const QStringList &lines)
{
    for (qsizetype k = lines.size() - 1; k >= 0; --k) {
        if (!lines.at(k).isEmpty())
            return k + 1;
        if (k > 0 && lines.at(k - 1).indexOf(st::time_separator) > 0)
            return k + 1;
    }
    return lines.size();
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

// The indexed form of one subtitle text: markup tokens removed, lower case.
QString indexed_text(const QString &text)
{
    QString t = text;
    // All three tokens begin with "<"; most subtitles hold none.
    if (t.contains(QLatin1Char('<'))) {
        t = replace_all_ignore_case(t, st::index_markup_token_1, QString());
        t = replace_all_ignore_case(t, st::index_markup_token_2, QString());
        t = replace_all_ignore_case(t, st::index_markup_token_3, QString());
    }
    // Latin-1 letters lower-case one for one ("A".."Z" and "À".."Þ" but "×" move by 0x20), as
    // toLower() gives them; a text with any other character goes through toLower().
    QChar *d = t.data();
    for (qsizetype i = 0, n = t.size(); i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u >= 0x100)
            return t.toLower();
        if ((u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            d[i] = QChar(char16_t(u + 0x20));
    }
    return t;
}

// A reader's word index is built in one pass at the end of the read, over the lower-case
// segments it added: no markup token holds a space, so blanking " a b c" at once gives the
// same text as blanking a, b and c one by one (the tests check it against
// index_subtitle_words).
class BatchIndex {
public:
    explicit BatchIndex(LoadedSubtitle &sub) : sub_(sub), from_(sub.subtitle_lowercase_text.size()) {}
    void add(const QString &text)
    {
        sub_.subtitle_lowercase_text += QLatin1Char(' ');
        sub_.subtitle_lowercase_text += indexed_text(text);
    }
    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        QString blanked = blank_punctuation_for_scan(sub_.subtitle_lowercase_text.mid(from_), false,
                                                     sub_.subtitle_encoding);
        if (sub_.subtitle_word_index.isEmpty())
            sub_.subtitle_word_index = std::move(blanked); // no second copy of a large index
        else
            sub_.subtitle_word_index += blanked;
    }
    ~BatchIndex() { finish(); }

private:
    LoadedSubtitle &sub_;
    qsizetype from_;
    bool finished_ = false;
};

// Room for what a read of n lines stores, about one subtitle in every `lines_per_cue` lines:
// the lists and strings then grow once instead of step by step.
void reserve_for_lines(LoadedSubtitle &sub, const QStringList &lines, qsizetype n, int lines_per_cue, bool indexed)
{
    const qsizetype cues = n / lines_per_cue + 1;
    sub.subtitle_start_times.reserve(sub.subtitle_start_times.size() + cues);
    sub.subtitle_end_times.reserve(sub.subtitle_end_times.size() + cues);
    sub.subtitle_texts.reserve(sub.subtitle_texts.size() + cues);
    if (!indexed)
        return;
    sub.row_captions.reserve(sub.row_captions.size() + cues);
    qsizetype units = 0;
    for (qsizetype k = 0; k < n; ++k)
        units += lines.at(k).size() + 1;
    sub.subtitle_lowercase_text.reserve(sub.subtitle_lowercase_text.size() + units);
}

} // namespace

void index_subtitle_words(LoadedSubtitle &sub, const QString &text)
{
    const QString t = indexed_text(text);
    sub.subtitle_word_index += QLatin1Char(' ');
    sub.subtitle_word_index += blank_punctuation_for_scan(t, false, sub.subtitle_encoding);
    sub.subtitle_lowercase_text += QLatin1Char(' ');
    sub.subtitle_lowercase_text += t;
}

ReadResult analisar_srt(LoadedSubtitle &sub, const QStringList &lines, bool interfase,
                        const ReadProgress &progress)
{
    const bool advanced = flags().advanced_mode;
    const qsizetype n = lines_to_read(lines);
    reserve_for_lines(sub, lines, n, 3, interfase);
    int cue = 1;
    SrtState state = SrtState::awaiting_number;
    QString number_line, time_line, text;
    QStringList cue_lines; // the text lines of the cue being read, left-trimmed

    BatchIndex index(sub);
    if (progress)
        progress(0, int(n));

    // Stores the cue read so far; false when its time line has no separator.
    auto store = [&]() -> bool {
        const qsizetype term = time_line.indexOf(st::start_time_terminator);
        const QString start = term < 0 ? QString() : time_line.left(term);
        const qsizetype sep = time_line.indexOf(st::time_separator);
        if (sep < 0)
            return false;
        const QString end = time_line.mid(sep + st::time_separator.size());
        QString cue_text = text;
        if (holds(cue_text, st::blank_line_placeholder)) // a character without case
            cue_text = replace_all_ignore_case(cue_text, st::blank_line_placeholder, QString());
        cue_text = space_after_dialogue_dash(cue_text);
        if (interfase) {
            sub.row_captions.append(number_line);
            index.add(cue_text);
        }
        sub.subtitle_start_times.append(start);
        sub.subtitle_end_times.append(end);
        sub.subtitle_texts.append(cue_text);
        if (advanced)
            check_block_layout_errors(sub.other_errors_report, cue, start, end, cue_text);
        ++cue;
        number_line.clear();
        time_line.clear();
        text.clear();
        cue_lines.clear();
        state = SrtState::awaiting_number;
        return true;
    };

    for (qsizetype k = 0; k < n; ++k) {
        if (progress && k % progress_step == 0)
            progress(int(k), int(n));
        const QString &line = lines.at(k);
        switch (state) {
        case SrtState::awaiting_number:
            number_line = line;
            state = SrtState::awaiting_time;
            break;
        case SrtState::awaiting_time:
            if (holds(line, st::time_line_marker)) {
                time_line = line;
                state = SrtState::reading_text;
            }
            break;
        case SrtState::reading_text: {
            const QString trimmed = trim_left_controls(line);
            const bool last = (k == n - 1);
            bool stored = true;
            if (holds(trimmed, st::time_line_marker)) {
                // The next cue's time line. The line before it is that cue's number line
                // when it is a number or follows a blank line, and a blank line before the
                // number line only separates the cues; any other line is text of this cue,
                // so a file without blank lines (or without numbers) loses nothing.
                const qsizetype count = cue_lines.size();
                const bool number_before =
                    count > 0 && (is_cue_number(cue_lines.last()) || (count > 1 && cue_lines.at(count - 2).isEmpty()));
                QString next_number;
                if (number_before) {
                    next_number = lines.at(k - 1);
                    cue_lines.removeLast();
                }
                while (!cue_lines.isEmpty() && cue_lines.last().isEmpty())
                    cue_lines.removeLast();
                text = join_cue_lines(cue_lines);
                stored = store();
                number_line = next_number;
                time_line = line;
                state = SrtState::reading_text;
            } else if (last) {
                cue_lines.append(trimmed);
                text = join_cue_lines(cue_lines);
                stored = store();
            } else {
                cue_lines.append(trimmed);
            }
            if (!stored) {
                ReadResult r;
                r.message = st::msg_not_a_subtitle + QStringLiteral("\r\n\r\n") +
                            st::msg_time_line_cue + QString::number(cue);
                return r;
            }
            break;
        }
        }
    }
    if (progress)
        progress(int(n), int(n));

    ReadResult r;
    r.ok = cue >= minimum_subtitles + 1;
    return r;
}

ReadResult analisar_sub(LoadedSubtitle &sub, const QStringList &lines, const ReadProgress &progress)
{
    bool any_brace = false;
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char('{'))) {
            any_brace = true;
            break;
        }
    }
    if (!any_brace) {
        ReadResult r;
        r.message = st::msg_not_a_subtitle;
        return r;
    }

    const int total = int(lines.size());
    int counter = 1;
    BatchIndex index(sub);
    for (int k = 0; k < total; ++k) {
        if (progress && k % progress_step == 0)
            progress(k, total);
        const QString &line = lines.at(k);
        if (!line.startsWith(QLatin1Char('{')))
            continue;
        const qsizetype close1 = line.indexOf(QLatin1Char('}'));
        const QString start = line.left(close1 + 1); // "" when there is no "}"
        const QString rest = line.mid(close1 + 1);
        const qsizetype close2 = rest.indexOf(QLatin1Char('}'));
        const QString end = rest.left(close2 + 1);
        const QString text = rest.mid(close2 + 1);
        sub.row_captions.append(QString::number(counter));
        index.add(text);
        sub.subtitle_start_times.append(start);
        sub.subtitle_end_times.append(end);
        sub.subtitle_texts.append(text);
        ++counter;
    }
    if (progress)
        progress(total, total);

    ReadResult r;
    r.ok = counter - 1 >= minimum_subtitles;
    return r;
}

} // namespace corvelo
