#include "subtitles/srt_layout_report.h"

#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

namespace corvelo {

namespace st = subtitle_texts;

namespace {

const QString line_break = QStringLiteral("\r\n");

// Leading and trailing spaces and control characters removed.
QString trim_controls(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString format_other_error_report(const QString &header, const QString &start,
                                  const QString &end, const QString &text)
{
    return header + line_break + start + st::time_separator + end + line_break + text;
}

void check_block_layout_errors(QStringList &report, int n, const QString &start,
                               const QString &end, const QString &text)
{
    QString normalised = text;
    normalised.replace(QLatin1Char('|'), line_break);
    normalised = remove_between_delimiters(normalised, QStringLiteral("<"), QStringLiteral(">"), 1);
    normalised.replace(line_break, QStringLiteral("|"));
    normalised = trim_controls(normalised);
    QString shown = normalised;
    shown.replace(QLatin1Char('|'), line_break);

    QString messages;
    if (trim_controls(shown).isEmpty())
        messages += st::layout_msg_empty;
    if (shown.contains(QStringLiteral("--")))
        messages += st::layout_msg_double_hyphen;
    if (shown.contains(st::layout_fixed_pattern))
        messages += st::layout_msg_fixed_pattern;
    if (shown.contains(QChar(0x2014)))
        messages += st::layout_msg_em_dash;
    if (shown.contains(QChar(0x2013)))
        messages += st::layout_msg_en_dash;

    const QStringList lines = normalised.split(QLatin1Char('|'));
    for (const QString &line : lines) {
        // The line as shown: without its "{…}" codes (the "<…>" ones are gone already).
        const QString bare = remove_between_delimiters(line, QStringLiteral("{"), QStringLiteral("}"), 1);
        if (bare.endsWith(QLatin1Char('-'))) {
            messages += st::layout_msg_hyphen_at_end;
        } else if (bare.size() > layout_max_line_length) {
            messages += st::layout_msg_long_line;
        }
        if (bare.startsWith(QLatin1Char(',')))
            messages += st::layout_msg_leading_comma;
        else if (bare.startsWith(QLatin1Char('?')))
            messages += st::layout_msg_leading_question;
    }
    if (lines.size() > 2)
        messages += st::layout_msg_more_than_two_lines;

    if (messages.isEmpty())
        return;
    const QString header = QString::number(n) + QLatin1Char(' ') + messages;
    report.append(QString());
    report.append(format_other_error_report(header, start, end, shown));
}

QString other_errors_report_text(const QStringList &report)
{
    QString all;
    for (const QString &item : report)
        all += item + line_break;
    return trim_controls(all);
}

} // namespace corvelo
