/*
 * Converts subtitle lines between SubRip times and MicroDVD frame numbers at a frame rate, and
 * turns SAMI lines into SubRip cues. ConvertToMicroDVD and ConvertToSRT walk a line list and hand
 * each time line to ConvertSRT2MicroDVD or ConvertMicroDVD2SRT, which go through Time2FrameNo and
 * FrameNo2Time. They then replace the list with their joined output, split again at CR LF. Each
 * frame conversion first checks the rate with usable_frame_rate and gives the input, '' or a zero
 * count when it is not finite and positive. prepare_converted_lines strips style markup and
 * accents from a list of lines.
 */
#include "subtitles/timing_converter.h"

#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "subtitles/converter_texts.h"
#include "subtitles/subtitle_texts.h"

#include <cmath>
#include <limits>

namespace corvelo {

namespace ct = converter_texts;

namespace {

bool ascii_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "dd:dd" at the start of the text.
bool starts_with_hours_minutes(const QString &s)
{
    return s.size() >= 5 && ascii_digit(s[0]) && ascii_digit(s[1]) && s[2] == QLatin1Char(':')
           && ascii_digit(s[3]) && ascii_digit(s[4]);
}

// "dd:dd:dd" at the start of the text.
bool starts_with_clock(const QString &s)
{
    return s.size() >= 8 && starts_with_hours_minutes(s) && s[5] == QLatin1Char(':')
           && ascii_digit(s[6]) && ascii_digit(s[7]);
}

// The 12 characters at `from`, trimmed, when they are a time text beginning with a clock.
bool time_text_at(const QString &s, qsizetype from, QString *time)
{
    // Exactly 12 characters are taken and then trimmed, so a space at either end of them shortens
    // t and fails the test: '00:00:01,000' passes, ' 0:00:01,000' does not.
    const QString t = s.mid(from, 12).trimmed();
    if (t.size() != 12 || !starts_with_clock(t))
        return false;
    *time = t;
    return true;
}

// The start and end time of a SubRip time line, as ConvertSRT2MicroDVD finds them.
bool split_time_line(const QString &s, QString *start, QString *end)
{
    if (!time_text_at(s, 0, start))
        return false;
    // The end time: the first digit after the next ">" from position 13 on.
    const qsizetype arrow = s.indexOf(QLatin1Char('>'), 12);
    if (arrow < 0)
        return false;
    qsizetype digit = arrow + 1;
    // Skips whatever is not a digit after the '>', e.g. the space in '--> 00:00:04,000'.
    while (digit < s.size() && !ascii_digit(s[digit]))
        ++digit;
    return digit < s.size() && time_text_at(s, digit, end);
}

QString two_digits(qint64 v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// "hh:mm:ss,mmm" of a non-negative count of milliseconds; hours not wrapped.
QString time_text_of(qint64 ms)
{
    // E.g. 3723004 ms: 1 hour, 2 minutes, 3 seconds, 4 ms, giving '01:02:03,004'. Hours go through
    // two_digits, which pads but never cuts, so 100 hours stays '100'; the fields below it cannot
    // exceed their widths.
    return two_digits(ms / 3600000) + QLatin1Char(':') + zero_pad_number(ms / 60000 % 60, 2)
           + QLatin1Char(':') + zero_pad_number(ms / 1000 % 60, 2) + QLatin1Char(',')
           + zero_pad_number(ms % 1000, 3);
}

// The SubRip tags for the style tokens of one MicroDVD text line.
QString styled_line(QString line)
{
    static const QString token_1 = to_qstring(ct::microdvd_token_1);
    static const QString token_2 = to_qstring(ct::microdvd_token_2);
    static const QString tag_1 = to_qstring(ct::subrip_tag_1);
    static const QString tag_2 = to_qstring(ct::subrip_tag_2);
    // Without the first token the line is returned as it is. With it, the second token is replaced
    // too, or the second tag is appended at the line's end when that token is absent.
    if (!line.toLower().contains(token_1))
        return line;
    line = replace_all_ignore_case(line, token_1, tag_1);
    if (!token_2.isEmpty() && line.toLower().contains(token_2))
        return replace_all_ignore_case(line, token_2, tag_2);
    return line + tag_2;
}

} // namespace

double frame_rate_from_text(const QString &text)
{
    // Every ASCII digit counts, and every other character except ',' and '.' is skipped. The first
    // ',' or '.' starts the fraction and later ones change nothing: '23,976 fps' gives 23.976,
    // '1.2.3' gives 1.23, and text without digits gives 0, which usable_frame_rate rejects.
    double whole = 0, fraction = 0, scale = 1;
    bool any = false, in_fraction = false;
    for (QChar c : text) {
        if (ascii_digit(c)) {
            any = true;
            const int d = c.unicode() - '0';
            if (in_fraction)
                fraction += d / (scale *= 10);
            else
                whole = whole * 10 + d;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            in_fraction = true;
        }
    }
    return any ? whole + fraction : 0;
}

bool usable_frame_rate(double rate)
{
    return std::isfinite(rate) && rate > 0;
}

qint64 parse_time_lenient(const QString &clock)
{
    // Reads hours, minutes and seconds with no range check on each field: '01:02:03' gives 3723
    // and '00:75:00' gives 4500. Any other shape gives 0.
    const QStringList fields = clock.split(QLatin1Char(':'));
    if (fields.size() != 3)
        return 0;
    qint64 value = 0;
    for (const QString &f : fields) {
        // Up to 9 digits a field: no sum below can overflow.
        if (f.isEmpty() || f.size() > 9 || !is_all_digits(f))
            return 0;
        value = value * 60 + f.toLongLong();
    }
    return value;
}

QString Time2FrameNo(const QString &time, double rate)
{
    if (!usable_frame_rate(rate))
        return QString();
    // The clock is the first 8 characters plus anything past the 12th, and the milliseconds are
    // characters 10 to 12. E.g. '00:00:01,500' at 25 fps is 1500 ms; 25 * 1500 / 1000 = 37.5,
    // which nearbyint rounds to 38 under the default rounding mode.
    const QString ms_text = time.mid(9, 3);
    const qint64 seconds = parse_time_lenient(time.left(8) + time.mid(12));
    const qint64 ms = ms_text.size() == 3 && is_all_digits(ms_text) ? ms_text.toLongLong() : 0;
    // The milliseconds as a whole count, so that exact halves stay exact.
    const double frame = std::nearbyint(rate * double(seconds * 1000 + ms) / 1000.0);
    return QString::number(qint64(frame));
}

QString FrameNo2Time(const QString &frame, double rate)
{
    bool ok = false;
    // E.g. frame 38 at 25 fps is 38 * 1000 / 25 = 1520 ms, '00:00:01,520'. A count at or past half
    // the qint64 range gives '' before the cast.
    const int n = frame.toInt(&ok);
    if (!ok || n < 0 || !usable_frame_rate(rate))
        return QString();
    const double ms = std::nearbyint(double(n) * 1000.0 / rate);
    if (!(ms < double(std::numeric_limits<qint64>::max() / 2)))
        return QString();
    return time_text_of(qint64(ms));
}

QString zero_pad_number(qint64 value, int width)
{
    // Pads on the left and then keeps only the first `width` characters, so 5 at width 3 gives
    // '005' but 1234 gives '123'.
    return QString::number(value).rightJustified(width, QLatin1Char('0')).left(width);
}

QString ConvertSRT2MicroDVD(const QString &line, double rate)
{
    QString start, end;
    if (!usable_frame_rate(rate) || !split_time_line(line, &start, &end))
        return line;
    // E.g. '00:00:01,500 --> 00:00:04,000' at 25 fps gives '{38}{100}'.
    return QLatin1Char('{') + Time2FrameNo(start, rate) + QStringLiteral("}{")
           + Time2FrameNo(end, rate) + QLatin1Char('}');
}

bool is_convertible_srt_time_line(const QString &line)
{
    QString start, end;
    return line.size() >= 17 && split_time_line(line, &start, &end);
}

QString ConvertMicroDVD2SRT(const QString &line, double rate)
{
    // From the second character to the one before the last: the digits of two numbers,
    // each ended by "}"; after the second "}" comes the text.
    QStringList numbers;
    QString digits, text;
    bool found = false;
    // Skips every character other than a digit or '}', so the '{' between the numbers does not
    // matter. '{38}{100}Olá|mundo' gives 38, 100 and 'Olá|mundo'. A line ending at its second '}'
    // never reaches it, because the last character is not read, and gives ''. Empty braces give an
    // empty number that FrameNo2Time rejects.
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        if (ascii_digit(c)) {
            digits += c;
        } else if (c == QLatin1Char('}')) {
            numbers << digits;
            digits.clear();
            if (numbers.size() == 2) {
                text = line.mid(i + 1);
                found = true;
                break;
            }
        }
    }
    if (!found)
        return QString();
    const QString start = FrameNo2Time(numbers[0], rate);
    const QString end = FrameNo2Time(numbers[1], rate);
    if (start.isEmpty() || end.isEmpty())
        return QString();
    // Each '|' ends a text line, so the example gives '00:00:01,520 --> 00:00:04,000', then 'Olá'
    // and 'mundo' on lines of their own, joined by CR LF.
    QStringList lines = text.split(QLatin1Char('|'));
    for (QString &l : lines)
        l = styled_line(l);
    return start + to_qstring(subtitle_texts::time_separator) + end + crlf() + lines.join(crlf());
}

ConversionCount ConvertToMicroDVD(QStringList &legenda, double rate, const ConversionProgress &progress)
{
    ConversionCount count;
    if (!usable_frame_rate(rate))
        return count;
    QString output;
    int n = 0; // 0: outside a cue; 1: after its time line; 2 and more: after its text lines
    const int last = int(legenda.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (progress)
            progress(i, last);
        const QString line = legenda.at(i).trimmed();
        // Cue numbers arrive with n 0 and match no branch, so they are dropped. Only outside a cue
        // is a line of 17 or more characters starting 'dd:dd' taken as a time line; inside a cue
        // it is kept as text.
        if (n == 0 && line.size() >= 17 && starts_with_hours_minutes(line)) {
            if (is_convertible_srt_time_line(line)) {
                output += crlf() + ConvertSRT2MicroDVD(line, rate);
                n = 1;
                ++count.converted;
            } else {
                // Its text is dropped with it: without frames it is no MicroDVD line.
                ++count.skipped;
            }
        } else if (line.isEmpty()) {
            n = 0;
        } else if (n > 0) {
            // The first text line follows the frames directly and later ones get a '|' before
            // them: '{38}{100}' plus 'Olá' and 'mundo' becomes '{38}{100}Olá|mundo'.
            output += n == 1 ? line : QLatin1Char('|') + line;
            ++n;
        }
    }
    // Every cue was written after a CR LF, so the trim drops the leading one. The SubRip tags are
    // then swapped for MicroDVD tokens across the whole output, ignoring case.
    output = output.trimmed();
    output = replace_all_ignore_case(output, to_qstring(ct::subrip_tag_1), to_qstring(ct::microdvd_token_1));
    output = replace_all_ignore_case(output, to_qstring(ct::subrip_tag_2), to_qstring(ct::microdvd_token_2));
    // Empty output gives an empty list, not a list of one empty line.
    legenda = output.isEmpty() ? QStringList() : output.split(crlf());
    return count;
}

ConversionCount ConvertToSRT(QStringList &lista, double rate, const ConversionProgress &progress)
{
    ConversionCount count;
    if (!usable_frame_rate(rate))
        return count;
    QString output;
    const int last = int(lista.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (progress)
            progress(i, last);
        const QString line = lista.at(i).trimmed();
        // Only lines longer than 8 characters that begin with '{' and a digit are tried; any other
        // line is skipped without being counted.
        if (line.size() <= 8 || line[0] != QLatin1Char('{') || !ascii_digit(line[1]))
            continue;
        const QString block = ConvertMicroDVD2SRT(line, rate);
        if (block.isEmpty()) {
            ++count.skipped;
            continue;
        }
        ++count.converted;
        // Cues are numbered by count.converted, so a skipped line leaves no gap in the numbers.
        // Each block is preceded by a blank line, which the trim below removes from the first.
        output += crlf() + crlf() + QString::number(count.converted) + crlf() + block;
    }
    output = output.trimmed();
    lista = output.isEmpty() ? QStringList() : output.split(crlf());
    return count;
}

QString MSecs2Time(qint64 milliseconds)
{
    return milliseconds < 0 ? QString() : time_text_of(milliseconds);
}

QString GetSamiSyncStart(const QString &sami)
{
    static const QString sync_tag = to_qstring(ct::sami_sync_tag);
    const qsizetype tag = sami.toLower().indexOf(sync_tag);
    // The digits right after the tag are the start in milliseconds. When there are none,
    // toLongLong fails and '' is returned.
    if (tag < 0)
        return QString();
    QString digits;
    for (qsizetype i = tag + sync_tag.size(); i < sami.size() && ascii_digit(sami[i]); ++i)
        digits += sami[i];
    bool ok = false;
    const qint64 ms = digits.toLongLong(&ok);
    return ok ? MSecs2Time(ms) : QString();
}

QString SamiLine2Srt(int text_no, const QString &sami, const QString &stop_sync)
{
    static const QStringList break_tags = to_qstring_list(ct::sami_break_tags);
    static const QString space_entity = to_qstring(ct::sami_space_entity);
    // Break tags become '|' first so that they survive remove_angle_tags, and '|' then becomes CR
    // LF. The start is read from this line and the end from stop_sync; a cue missing its text or
    // either time gives ''.
    QString line = sami;
    for (const QString &tag : break_tags)
        line.replace(tag, QStringLiteral("|"));
    QString text = remove_angle_tags(line);
    text.replace(space_entity, QStringLiteral(" "));
    text.replace(QLatin1Char('|'), crlf());
    text = text.trimmed();
    const QString start = GetSamiSyncStart(line);
    const QString end = GetSamiSyncStart(stop_sync);
    if (text.isEmpty() || start.isEmpty() || end.isEmpty())
        return QString();
    return QString::number(text_no) + crlf() + start + to_qstring(subtitle_texts::time_separator) + end + crlf()
           + text + crlf();
}

namespace {

// "{" up to the next "}" when the braces hold a style (a ":" inside); text outside kept.
QString without_style_tokens(const QString &text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        // A '{' with no '}' after it, or whose braces hold no ':', is copied like any other
        // character: '{y:i}Olá {1}' gives 'Olá {1}'.
        if (text[i] == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i);
            if (close > i && text.mid(i, close - i).contains(QLatin1Char(':'))) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The MicroDVD line's two frame tokens and the text after them ("" text when there are none).
qsizetype microdvd_text_start(const QString &line)
{
    // '{38}{100}{y:i}Olá' gives 9, so the frame tokens are never stripped as styles.
    const qsizetype first = line.indexOf(QLatin1Char('}'));
    const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char('}'), first + 1);
    return second < 0 ? 0 : second + 1;
}

} // namespace

QString without_accents(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Only a character whose canonical decomposition starts with an ASCII letter is replaced,
        // by that letter: 'á' becomes 'a' and 'ç' becomes 'c'. The replacement is one unit for
        // one, so the length never changes.
        if (c.decompositionTag() != QChar::Canonical)
            continue;
        const QString d = c.decomposition();
        if (!d.isEmpty() && d[0].isLetter() && d[0].unicode() < 0x80)
            c = d[0];
    }
    return out;
}

QStringList prepare_converted_lines(const QStringList &lines, bool microdvd, bool remove_styles,
                                    bool remove_accents)
{
    QStringList out;
    out.reserve(lines.size());
    // Each line is a copy, so `lines` is left untouched. For MicroDVD only the text after the two
    // frame tokens loses its styles.
    for (QString line : lines) {
        if (remove_styles) {
            if (microdvd) {
                const qsizetype at = microdvd_text_start(line);
                line = line.left(at) + remove_angle_tags(without_style_tokens(line.mid(at)));
            } else {
                line = remove_angle_tags(line);
            }
        }
        if (remove_accents)
            line = without_accents(line);
        out << line;
    }
    return out;
}

} // namespace corvelo
