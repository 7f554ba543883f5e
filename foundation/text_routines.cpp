/*
 * Small string routines of the subtitle analysis and its requests. Case-insensitive replacement
 * searches an upper-cased copy whose code units stay where they were, so offsets found there cut
 * the original text. Lower-casing and accent stripping work through fixed character tables, and
 * the word and search routines take and give 1-based positions, with 0 for none or out of range.
 * The exception types are built here, and abort_with_error throws OperationAborted.
 */
#include "foundation/text_routines.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_errors.h"
#include "foundation/foundation_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace corvelo {

OperationAborted::OperationAborted() : std::runtime_error(texts::abort_message) {}

// The message is kept as UTF-8 bytes through toStdString.
FileError::FileError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

// Upper-cases code unit by code unit, so that positions stay the same.
QString upper_same_length(const QString &text)
{
    QString out = text;
    QChar *d = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = d[i].unicode();
        if (c < 0x80) {
            if (c >= u'a' && c <= u'z')
                d[i] = QChar(char16_t(c - 32));
        } else if (!QChar::isSurrogate(c)) {
            // QChar::toUpper on one code unit gives one code unit, and surrogates are left as they
            // are, so the length never changes.
            d[i] = QChar(QChar::toUpper(c));
        }
    }
    return out;
}

bool is_ascii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Finds needle in haystack but copies from text, so haystack must match text in length and
// positions: "Casa casa" with haystack "CASA CASA", needle "CASA" and new text "lar" gives "lar
// lar".
QString replace_compared(const QString &text, const QString &haystack, const QString &needle,
                         const QString &new_text)
{
    if (text.isEmpty() || needle.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = haystack.indexOf(needle, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += new_text;
        from = at + needle.size();
    }
    // from stays 0 only when nothing matched, since each match moves it past a non-empty needle;
    // the original is then returned as it is.
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

// The alphabets are ASCII.
bool occurs_in(const QString &text, const char *alphabet)
{
    if (text.isEmpty())
        return false;
    // The whole text must occur as a run inside the alphabet; empty text is refused first because
    // indexOf would find it at 0.
    return QLatin1StringView(alphabet).indexOf(text) >= 0;
}

bool is_word_separator(QChar c)
{
    // Accent stripping never turns a character into one of these, so test directly.
    switch (c.unicode()) {
    case u' ': case u'!': case u'"': case u'\'': case u',': case u'.':
    case u':': case u';': case u'<': case u'>': case u'?': case u'|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString replace_all_ignore_case(const QString &text, const QString &old_text, const QString &new_text)
{
    if (text.isEmpty() || old_text.isEmpty())
        return text;
    // Quick refusal for a plain-letter pattern: a case-folding search finds every place the
    // upper-casing comparison would, except the dotless i, which upper-cases to "I".
    if (is_ascii(old_text) && !text.contains(QChar(0x0131)) && !text.contains(old_text, Qt::CaseInsensitive))
        return text;
    // Both sides are upper-cased by code unit, so "ç" matches "Ç" and offsets stay valid for the
    // original.
    return replace_compared(text, upper_same_length(text), upper_same_length(old_text), new_text);
}

QString replace_all(const QString &text, const QString &old_text, const QString &new_text)
{
    return replace_compared(text, text, old_text, new_text);
}

QChar lowercase_a_to_z(QChar c)
{
    // Only "A" to "Z"; accented capitals pass unchanged.
    return (c >= u'A' && c <= u'Z') ? QChar(char16_t(c.unicode() + 32)) : c;
}

QString lowercase_a_to_z(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = lowercase_a_to_z(c);
    return out;
}

QString lowercase_with_accents(const QString &text)
{
    static constexpr char16_t capitals[] = u"ÁÀÃÄÂÊÉÈËÍÌÏÓÒÖÕÔÚÙÜÑÇ";
    static constexpr char16_t smalls[] = u"áàãäâêéèëíìïóòöõôúùüñç";
    static_assert(sizeof(capitals) / sizeof(char16_t) == 23);
    QString out = text;
    QChar *d = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = d[i].unicode();
        if (c >= u'A' && c <= u'Z') {
            d[i] = QChar(char16_t(c + 32));
            continue;
        }
        // Every capital in the table is at or above U+00C0, so lower code units skip the search.
        if (c < 0xC0)
            continue;
        // 22 is the table's length without the terminating zero.
        for (int k = 0; k < 22; ++k)
            if (capitals[k] == c) {
                d[i] = QChar(smalls[k]);
                break;
            }
    }
    return out;
}

QString strip_accents(const QString &text)
{
    static constexpr char16_t from[] = u"ÁÀÃÄÂÅáàãäâåÊÉÈËêéèëÍÌÏíìïÓÒÖÕóòöõÚÙÜÛúùüûÇç";
    static constexpr char16_t to[] = u"AAAAAAaaaaaaEEEEeeeeIIIiiiOOOOooooUUUUuuuuCc";
    static_assert(sizeof(from) == sizeof(to) && sizeof(from) / sizeof(char16_t) == 45);
    QString out = text;
    QChar *d = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = d[i].unicode();
        if (c < 0xC0)
            continue;
        // 44 entries, again without the terminator; characters not in the table, such as "ñ", are
        // kept.
        for (int k = 0; k < 44; ++k)
            if (from[k] == c) {
                d[i] = QChar(to[k]);
                break;
            }
    }
    return out;
}

bool is_all_uppercase(const QString &text)
{
    // Only "a" to "z" count as small, so empty text, digits and accented small letters all give
    // true.
    for (QChar c : text)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            return false;
    return true;
}

int count_lowercase_letters(const QString &text)
{
    // Built once, on the first call.
    static const QString set = to_qstring(texts::lowercase_letters);
    int n = 0;
    for (QChar c : text)
        if (set.contains(c))
            ++n;
    return n;
}

int count_uppercase_letters(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            ++n;
    return n;
}

bool is_letter(const QString &text)
{
    return occurs_in(lowercase_a_to_z(text), texts::letters_for_is_letter);
}

bool is_letter_or_colon(const QString &text)
{
    return occurs_in(lowercase_a_to_z(text), texts::letters_for_is_letter_or_colon);
}

bool is_digit(const QString &text)
{
    return occurs_in(text, texts::digits_for_is_digit);
}

bool is_all_digits(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

bool is_number(const QString &text)
{
    for (QChar c : text)
        if (c != u',' && c != u'.' && (c.unicode() < u'0' || c.unicode() > u'9'))
            return false;
    return true;
}

void word_at_position(const QString &text, int position, QStringList &out)
{
    out.clear();
    // Out of range gives an empty word and "0".
    if (position < 1 || position > text.size()) {
        out << QString() << QStringLiteral("0");
        return;
    }
    // The padding spaces put a separator at both ends, so the backward scan stops at index 0 at
    // the latest and the forward scan at the end.
    const QString padded = QLatin1Char(' ') + text + QLatin1Char(' ');
    // 0-based index in padded of the character at the position is `position`.
    qsizetype start = position;
    while (!is_word_separator(padded[start]))
        --start;
    ++start; // first character after the separator
    // A leading dialogue dash is not part of the word.
    if (start < padded.size() && padded[start] == u'-')
        ++start;
    qsizetype end = position + 1;
    while (end < padded.size() && !is_word_separator(padded[end]))
        ++end;
    // Word in the unpadded text: padded index i is text index i - 1.
    const qsizetype len = end > start ? end - start : 0;
    // A padded index minus 1 is the text index, so start is the word's 1-based position: "Olá,
    // mundo" at 7 gives "mundo" and "6"; on the comma, at 4, the word is "" and the position 5.
    out << text.mid(start - 1, len) << QString::number(start);
}

int last_pos(const QString &sub, const QString &text)
{
    if (sub.isEmpty())
        return 0;
    qsizetype found = -1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(sub, from);
        if (at < 0)
            break;
        found = at;
        // Searching on past each match keeps matches from overlapping: "aa" in "aaa" gives 1, "a"
        // in "banana" gives 6.
        from = at + sub.size();
    }
    return int(found + 1);
}

int pos_from_with_pump(const QString &sub, const QString &text, int offset)
{
    // Offset 0 is a pause, not a search: a millisecond through wait_ms on the application's
    // thread, a plain sleep on any other, then 0.
    if (offset == 0) {
        const QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            wait_ms(1);
        else
            QThread::msleep(1);
        return 0;
    }
    if (offset < 1 || sub.isEmpty() || offset > text.size())
        return 0;
    // indexOf's -1 becomes 0 for not found; otherwise the 1-based position, the search starting at
    // the offset itself.
    return int(text.indexOf(sub, offset - 1) + 1);
}

QStringView trim_controls(QStringView text)
{
    qsizetype b = 0, e = text.size();
    // Code units up to U+0020 are the space and the C0 controls.
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.sliced(b, e - b);
}

QString remove_between_delimiters(const QString &text, const QString &open_text, const QString &close_text, int mode)
{
    // Modes other than 1 (delete) and 2 (blank with as many spaces) leave the text as it is.
    if ((mode != 1 && mode != 2) || open_text.isEmpty() || close_text.isEmpty())
        return text;
    QString out = text;
    qsizetype from = 0;
    for (;;) {
        // Text before `from` was searched already and holds no open.
        const qsizetype open_at = out.indexOf(open_text, from);
        if (open_at < 0)
            break;
        const qsizetype close_at = out.indexOf(close_text, open_at);
        // An open without a close ends the work and stays with all after it; "a[b]c" with "[" and
        // "]" gives "ac" in mode 1 and "a   c" in mode 2.
        if (close_at < 0)
            break;
        const qsizetype span = close_at + close_text.size() - open_at;
        if (mode == 1) {
            out.remove(open_at, span);
            // A deletion may join text into a new open before open_at; search from the start
            // of what could be affected.
            from = qMax<qsizetype>(0, open_at - open_text.size() + 1);
        } else {
            out.replace(open_at, span, QString(span, QLatin1Char(' ')));
            // The blanked open is not found again (searching on from it also ends a loop on
            // an open made of spaces).
            from = open_at + 1;
        }
    }
    return out;
}

QString remove_angle_tags(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            // An unclosed "<" and all after it are kept; "a<b<c>d" gives "ad", since the first ">"
            // ends the tag.
            if (close < 0) {
                out += QStringView(text).mid(i);
                break;
            }
            i = close + 1;
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

void split_string(QStringList &list, const QString &text, const QString &delimiter)
{
    list.clear();
    if (delimiter.isEmpty()) {
        list.append(text);
        return;
    }
    // The extra delimiter makes the last piece end on one too: "a|b" gives "a" and "b", "a|" gives
    // "a" and "", and "" gives one empty item.
    const QString rest = text + delimiter;
    qsizetype from = 0;
    while (from < rest.size()) {
        const qsizetype at = rest.indexOf(delimiter, from);
        list.append(rest.mid(from, at - from));
        from = at + delimiter.size();
    }
}

void split_string_2(QStringList &list, const QString &text, const QString &delimiter)
{
    split_string(list, text, delimiter);
}

QString join_strings(const QStringList &list, const QString &separator)
{
    QString out;
    for (const QString &item : list) {
        // The separator follows every item, the last included: "a" and "b" with "|" give "a|b|".
        out += item;
        out += separator;
    }
    return out;
}

bool list_contains(const QStringList &list, const QString &text)
{
    return list.contains(text, Qt::CaseSensitive);
}

int find_in_list(const QString &text, const QStringList &list, int start, bool exact)
{
    // Without exact, both sides go through lowercase_with_accents; a negative start counts as 0.
    const QString wanted = exact ? text : lowercase_with_accents(text);
    for (qsizetype i = qMax(start, 0); i < list.size(); ++i) {
        if (exact ? list[i] == wanted : lowercase_with_accents(list[i]) == wanted)
            return int(i);
    }
    return -1;
}

int find_containing_in_list(const QString &text, const QStringList &list, int start)
{
    if (text.isEmpty())
        return -1;
    for (qsizetype i = qMax(start, 0); i < list.size(); ++i)
        if (list[i].contains(text, Qt::CaseSensitive))
            return int(i);
    return -1;
}

QString group_characters_from_right(const QString &text, int n)
{
    if (n < 1)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / n);
    // The first group takes the remainder, so "1234567" with 3 gives "1 234 567" and "123456"
    // gives "123 456".
    const qsizetype first = text.size() % n;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && (i - first) % n == 0)
            out += QLatin1Char(' ');
        out += text.at(i);
    }
    return out;
}

QString repeat_string(int count, const QString &text)
{
    return count <= 0 ? QString() : text.repeated(count);
}

QString crlf()
{
    return QStringLiteral("\r\n");
}

bool is_sim(const QString &text)
{
    static const QString yes = to_qstring(texts::sim);
    return text == yes;
}

QString bool_to_sim_nao(bool value)
{
    return to_qstring(value ? texts::sim : texts::nao);
}

QString url_encode(const QString &text)
{
    static constexpr char16_t chars[] = u" !*'();:@&=+$,/?%#[].";
    static_assert(sizeof(chars) / sizeof(char16_t) == 22);
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Only the 21 listed ASCII characters are escaped, as "%" and two uppercase hex digits ("
        // " gives "%20"); all others, non-ASCII included, pass through.
        if (QStringView(chars).contains(c)) {
            out += QLatin1Char('%');
            out += QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString format_byte_size(const QString &digits)
{
    if (digits.isEmpty() || !is_all_digits(digits))
        return QString();
    const double bytes = digits.toDouble();
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to 6 digits gives whole kilobytes with 0 shown as 1: "100" gives "1KB", "2048" gives
    // "2KB". Seven to nine digits give megabytes and more give gigabytes, both with two decimals
    // in the locale's format without group separators; leading zeros count towards the digits.
    if (digits.size() <= 6) {
        const QString kb = QString::number(bytes / 1024.0, 'f', 0);
        return (kb == QLatin1String("0") ? QStringLiteral("1") : kb) + QStringLiteral("KB");
    }
    if (digits.size() <= 9)
        return locale.toString(bytes / 1048576.0, 'f', 2) + QStringLiteral("MB");
    return locale.toString(bytes / 1073741824.0, 'f', 2) + QStringLiteral("GB");
}

QString random_name()
{
    QString out;
    out.reserve(8);
    for (int i = 0; i < 8; ++i)
        out += QLatin1Char(texts::random_name_alphabet[QRandomGenerator::global()->bounded(36)]);
    return out;
}

void abort_with_error()
{
    throw OperationAborted();
}

QString escape_control_characters(const QString &text, bool keep_line_breaks)
{
    auto is_control = [](char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); };
    // Text without any control character is returned as it is.
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return is_control(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Controls are C0 and U+007F to U+009F; with keep_line_breaks CR and LF stay, otherwise
        // tab, LF and CR get named escapes and the rest "\x" with two uppercase hex digits, so
        // U+001B gives "\x1B".
        if (!is_control(u) || (keep_line_breaks && (u == u'\r' || u == u'\n')))
            out += c;
        else if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else
            out += QLatin1String("\\x") + QString::number(int(u), 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

} // namespace corvelo
