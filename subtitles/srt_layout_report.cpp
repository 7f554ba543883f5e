#include "foundation/fixed_text.h"
#include "subtitles/srt_layout_report.h"

#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

namespace corvelo {

namespace st = subtitle_texts;

namespace {

const QString line_break = QStringLiteral("\r\n");

// Leading and trailing spaces and control characters removed.
QStringView trim_controls(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.sliced(b, e - b);
}

} // namespace

// header, CR LF, start, time separator, end, CR LF, text.
static QString format_other_error_report(const QString &header, const QString &start,
                                         const QString &end, const QString &text)
{
    static const QString separator = to_qstring(st::time_separator);
    QString report;
    report.reserve(header.size() + start.size() + separator.size() + end.size() + text.size() +
                   2 * line_break.size());
    report.append(header).append(line_break).append(start).append(separator).append(end);
    report.append(line_break).append(text);
    return report;
}

namespace {

// The cue text with its "<…>" codes removed and its ends trimmed, lines joined by "|": a view
// of the text itself when it holds neither "<" nor a line break of its own (it only loses its
// ends), else of `store`, which then holds the text made.
QStringView layout_text(const QString &text, QString &store)
{
    if (!text.contains(QChar(u'<')) && !text.contains(QChar(u'\r')))
        return trim_controls(text);
    store = text;
    store.replace(QLatin1Char('|'), line_break);
    store = remove_between_delimiters(store, QStringLiteral("<"), QStringLiteral(">"), 1);
    store.replace(line_break, QStringLiteral("|"));
    return trim_controls(store);
}

// What the whole text holds, in one pass.
struct TextMarks {
    bool blank = true; // nothing but blanks, controls and line breaks
    bool double_hyphen = false, double_space = false, em_dash = false, en_dash = false;
};

TextMarks text_marks(QStringView text)
{
    TextMarks m;
    char16_t before = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0x20 && u != u'|')
            m.blank = false;
        if (u == u'-' && before == u'-')
            m.double_hyphen = true;
        else if (u == u' ' && before == u' ')
            m.double_space = true;
        else if (u == 0x2014)
            m.em_dash = true;
        else if (u == 0x2013)
            m.en_dash = true;
        before = u;
    }
    return m;
}

} // namespace

void check_block_layout_errors(QStringList &report, int n, const QString &start,
                               const QString &end, const QString &text)
{
    // The text as shown is this one with its "|" as line breaks: no test below can tell the
    // two apart, so it is made only for a report.
    QString store;
    const QStringView view = layout_text(text, store);

    // The fixed pattern is two spaces, looked for with the rest in text_marks.
    Q_ASSERT(to_qstring(st::layout_fixed_pattern) == QStringLiteral("  "));
    const TextMarks marks = text_marks(view);
    QString messages;
    if (marks.blank)
        messages += to_qstring(st::layout_msg_empty);
    if (marks.double_hyphen)
        messages += to_qstring(st::layout_msg_double_hyphen);
    if (marks.double_space)
        messages += to_qstring(st::layout_msg_fixed_pattern);
    if (marks.em_dash)
        messages += to_qstring(st::layout_msg_em_dash);
    if (marks.en_dash)
        messages += to_qstring(st::layout_msg_en_dash);

    qsizetype line_count = 0;
    for (qsizetype from = 0;; ++line_count) {
        const qsizetype bar = view.indexOf(u'|', from);
        const QStringView line = view.mid(from, (bar < 0 ? view.size() : bar) - from);
        // The line as shown: without its "{…}" codes (the "<…>" ones are gone already).
        QString without_codes;
        QStringView bare = line;
        if (line.contains(QChar(u'{'))) {
            without_codes = remove_between_delimiters(line.toString(), QStringLiteral("{"), QStringLiteral("}"), 1);
            bare = without_codes;
        }
        if (bare.endsWith(QLatin1Char('-'))) {
            messages += to_qstring(st::layout_msg_hyphen_at_end);
        } else if (bare.size() > layout_max_line_length) {
            messages += to_qstring(st::layout_msg_long_line);
        }
        if (bare.startsWith(QLatin1Char(',')))
            messages += to_qstring(st::layout_msg_leading_comma);
        else if (bare.startsWith(QLatin1Char('?')))
            messages += to_qstring(st::layout_msg_leading_question);
        if (bar < 0)
            break;
        from = bar + 1;
    }
    if (line_count + 1 > 2)
        messages += to_qstring(st::layout_msg_more_than_two_lines);

    if (messages.isEmpty())
        return;
    QString shown = view.toString();
    shown.replace(QLatin1Char('|'), line_break);
    const QString header = QString::number(n) + QLatin1Char(' ') + messages;
    report.append(QString());
    report.append(format_other_error_report(header, start, end, shown));
}

QString other_errors_report_text(const QStringList &report)
{
    QString all;
    for (const QString &item : report)
        all += item + line_break;
    return trim_controls(all).toString();
}

} // namespace corvelo
