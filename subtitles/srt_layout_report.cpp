#include "subtitles/srt_layout_report.h"

#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"
#include "subtitles/text_pieces.h"

#include <QVarLengthArray>

#include <charconv>

namespace corvelo {

namespace st = subtitle_texts;

namespace {

const QString line_break = QStringLiteral("\r\n");

// The report's fixed texts as strings, made once.
struct LayoutTexts {
    const QString hyphen_at_end = to_qstring(st::layout_msg_hyphen_at_end);
    const QString long_line = to_qstring(st::layout_msg_long_line);
    const QString leading_comma = to_qstring(st::layout_msg_leading_comma);
    const QString leading_question = to_qstring(st::layout_msg_leading_question);
    const QString empty = to_qstring(st::layout_msg_empty);
    const QString double_hyphen = to_qstring(st::layout_msg_double_hyphen);
    const QString fixed_pattern = to_qstring(st::layout_msg_fixed_pattern);
    const QString em_dash = to_qstring(st::layout_msg_em_dash);
    const QString en_dash = to_qstring(st::layout_msg_en_dash);
    const QString more_than_two_lines = to_qstring(st::layout_msg_more_than_two_lines);
    const QString time_separator = to_qstring(st::time_separator);
};

const LayoutTexts &layout_texts()
{
    static const LayoutTexts texts;
    return texts;
}

// The cue text with its "<…>" codes removed and its ends trimmed, lines joined by "|", made in
// `store`: what the layout is checked on when the text holds a "<" or a CR.
QStringView made_layout_text(const QString &text, QString &store)
{
    store = text;
    store.replace(QLatin1Char('|'), line_break);
    store = remove_between_delimiters(store, QStringLiteral("<"), QStringLiteral(">"), 1);
    store.replace(line_break, QStringLiteral("|"));
    return trim_controls(store);
}

// Whether the text holds a CR outside the view (its ends, left out by the trim).
bool carriage_return_outside(const QString &text, QStringView view)
{
    const QStringView whole(text);
    const qsizetype at = view.data() - whole.data();
    return whole.first(at).contains(QLatin1Char('\r')) || whole.sliced(at + view.size()).contains(QLatin1Char('\r'));
}

// The messages of a block in check order: a handful at most, but one pair a line.
using Findings = QVarLengthArray<const QString *, 16>;

// A line's own findings: the line as shown is the one without its "{…}" codes (the "<…>" ones
// are gone already).
void check_line(QStringView line, bool has_code, Findings &found)
{
    QString without_codes;
    QStringView bare = line;
    if (has_code) {
        without_codes = remove_between_delimiters(line.toString(), QStringLiteral("{"), QStringLiteral("}"), 1);
        bare = without_codes;
    }
    if (bare.endsWith(QLatin1Char('-')))
        found.append(&layout_texts().hyphen_at_end);
    else if (bare.size() > layout_max_line_length)
        found.append(&layout_texts().long_line);
    if (bare.startsWith(QLatin1Char(',')))
        found.append(&layout_texts().leading_comma);
    else if (bare.startsWith(QLatin1Char('?')))
        found.append(&layout_texts().leading_question);
}

// The findings of the text as shown, in one pass: first those of the whole text (nothing but
// blanks, two hyphens, two spaces, an em dash, an en dash), then each line's, then more than
// two lines. bars: where the text's "|" are.
using Bars = QVarLengthArray<qsizetype, 8>;
Findings layout_findings(QStringView text, Bars &bars, bool &carriage_return)
{
    bool blank = true, double_hyphen = false, double_space = false, em_dash = false, en_dash = false;
    Findings lines;
    qsizetype line_start = 0;
    bars.clear();
    bool has_code = false;
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    char16_t before = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i];
        // Tested in the order of how often they come: letters, digits and most marks first
        // (from "." to "z"), then spaces.
        if (u > u'-') {
            if (u < u'{') {
                blank = false;
            } else if (u == u'|') {
                check_line(text.sliced(line_start, i - line_start), has_code, lines);
                line_start = i + 1;
                has_code = false;
                bars.append(i);
            } else {
                blank = false;
                if (u == u'{')
                    has_code = true;
                else if (u == 0x2014)
                    em_dash = true;
                else if (u == 0x2013)
                    en_dash = true;
            }
        } else if (u == u' ') {
            double_space = double_space || before == u' ';
        } else if (u == u'-') {
            blank = false;
            double_hyphen = double_hyphen || before == u'-';
        } else if (u > 0x20) {
            blank = false;
        } else if (u == u'\r') {
            carriage_return = true;
        }
        before = u;
    }
    check_line(text.sliced(line_start), has_code, lines);

    Findings found;
    if (blank)
        found.append(&layout_texts().empty);
    if (double_hyphen)
        found.append(&layout_texts().double_hyphen);
    if (double_space)
        found.append(&layout_texts().fixed_pattern);
    if (em_dash)
        found.append(&layout_texts().em_dash);
    if (en_dash)
        found.append(&layout_texts().en_dash);
    found.append(lines.constData(), lines.size());
    if (bars.size() + 1 > 2)
        found.append(&layout_texts().more_than_two_lines);
    return found;
}

// A block's layout as the checks see it: the text as shown (with "|" between its lines), where
// its "|" are, and the messages of its findings in check order.
struct BlockLayout {
    QString store; // the text as shown, when it had to be made
    QStringView view;
    Bars bars;
    Findings found;
};

void check_layout(const QString &text, BlockLayout &b)
{
    // The text as shown is this one with its "|" as line breaks: no test below can tell the
    // two apart, so it is made only for a report.
    const bool made = text.contains(QChar(u'<'));
    b.view = made ? made_layout_text(text, b.store) : trim_controls(text);

    // The fixed pattern is two spaces, looked for with the rest in layout_findings.
    Q_ASSERT(to_qstring(st::layout_fixed_pattern) == QStringLiteral("  "));
    bool carriage_return = false;
    b.found = layout_findings(b.view, b.bars, carriage_return);
    if (!made && (carriage_return || carriage_return_outside(text, b.view))) {
        // A CR: the text as shown is made after all.
        b.view = made_layout_text(text, b.store);
        b.found = layout_findings(b.view, b.bars, carriage_return);
    }
}

} // namespace

bool block_has_layout_findings(const QString &text)
{
    BlockLayout b;
    check_layout(text, b);
    return !b.found.isEmpty();
}

void check_block_layout_errors(QStringList &report, int n, const QString &start,
                               const QString &end, const QString &text, TextPieces *pieces)
{
    BlockLayout b;
    check_layout(text, b);
    const Findings &found = b.found;
    const QStringView view = b.view;
    const Bars &bars = b.bars;
    if (found.isEmpty())
        return;

    // The entry written in one string of its final size: "n messages", the times, the text
    // shown.
    char number[16];
    const auto digits = std::to_chars(number, number + sizeof number, n);
    const QString &separator = layout_texts().time_separator;
    qsizetype size = (digits.ptr - number) + 1 + 2 * line_break.size() + start.size() + separator.size() +
                     end.size() + view.size() + bars.size() * (line_break.size() - 1);
    for (const QString *m : found)
        size += m->size();
    QString entry;
    QChar *d = nullptr;
    if (pieces) {
        d = pieces->room(size);
    } else {
        entry = QString(size, Qt::Uninitialized);
        d = entry.data();
    }
    const auto put = [&d](QStringView s) {
        d = std::copy(s.begin(), s.end(), d);
    };
    d = std::copy(number, digits.ptr, d);
    *d++ = QLatin1Char(' ');
    for (const QString *m : found)
        put(*m);
    put(line_break);
    put(start);
    put(separator);
    put(end);
    put(line_break);
    qsizetype from = 0;
    for (const qsizetype bar : bars) {
        put(view.sliced(from, bar - from));
        put(line_break);
        from = bar + 1;
    }
    put(view.sliced(from));
    report.append(QString());
    report.append(pieces ? pieces->take(size) : std::move(entry));
}

QString other_errors_report_text(const QStringList &report)
{
    QString all;
    for (const QString &item : report)
        all += item + line_break;
    return trim_controls(all).toString();
}

LayoutReport::LayoutReport(QStringList items) : items_(std::move(items)) {}

bool LayoutReport::isEmpty() const
{
    return items_.isEmpty() && blocks_.empty();
}

const QStringList &LayoutReport::items() const
{
    if (!blocks_.empty()) {
        // The entries cut from a few blocks, the first about as large as the texts.
        qsizetype units = 0;
        for (const Blocks &b : blocks_)
            for (qsizetype k = b.first; k < b.texts.size(); ++k)
                units += b.texts.at(k).size() + 1;
        TextPieces pieces(units + 64);
        for (const Blocks &b : blocks_)
            for (qsizetype k = b.first; k < b.texts.size(); ++k)
                check_block_layout_errors(items_, b.first_number + int(k - b.first), b.starts.at(k), b.ends.at(k),
                                          b.texts.at(k), &pieces);
        pieces.release_unused();
        blocks_.clear();
    }
    return items_;
}

void LayoutReport::clear()
{
    items_.clear();
    blocks_.clear();
}

void LayoutReport::add_blocks(const QStringList &starts, const QStringList &ends, const QStringList &texts,
                              qsizetype first, int first_number)
{
    if (first < texts.size())
        blocks_.push_back(Blocks{starts, ends, texts, first, first_number});
}

} // namespace corvelo
