#include "foundation/scan_text.h"

#include "foundation/ansi_codec.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/text_routines.h"

#include <QStringList>
#include <algorithm>

namespace corvelo {

namespace {

const QString &token(int n)
{
    static const QStringList tokens = to_qstring_list(texts::scan_tokens);
    return tokens.at(n - 1);
}

// Every token starts with "<" or "{"; the blanking never adds either.
static_assert([] {
    for (const char *t : texts::scan_tokens)
        if (t[0] != '<' && t[0] != '{')
            return false;
    return true;
}());

bool may_hold_tokens(const QString &line)
{
    return line.contains(u'<') || line.contains(u'{');
}

// Every token becomes as many blanks as it has characters, so that the words after it keep
// their places.
void blank_token(QString &line, int n)
{
    if (!may_hold_tokens(line))
        return;
    const QString t = token(n);
    line = replace_all_ignore_case(line, t, QString(t.size(), QLatin1Char(' ')));
}

void blank_tokens(QString &line, std::initializer_list<int> tokens)
{
    for (int n : tokens)
        blank_token(line, n);
}

void blank_chars(QString &line, QStringView chars)
{
    // The sets are a few characters long: a plain loop beats a search per character.
    QChar *d = line.data();
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        for (QChar k : chars)
            if (k.unicode() == c) {
                d[i] = QLatin1Char(' ');
                break;
            }
    }
}

} // namespace

QString question_marks_to_spaces(const QString &line)
{
    QString out = line;
    blank_chars(out, u"?");
    return out;
}

QString blank_punctuation_in_steps(const QString &line, bool keep, TextEncoding encoding)
{
    const bool utf8 = encoding == TextEncoding::Utf8;
    QString s = line;
    blank_chars(s, u"\"");
    if (!keep)
        blank_chars(s, u",?!");
    blank_chars(s, u"\t|");
    blank_tokens(s, {1, 2, 3, 4, 5, 6});
    if (!keep)
        blank_chars(s, u":.");
    blank_chars(s, u"[]\u2018«»");
    if (utf8)
        s = question_marks_to_spaces(s);
    blank_chars(s, u"«»;)(");
    blank_tokens(s, {7, 8, 9});
    blank_chars(s, u"¡");
    blank_tokens(s, {10, 11, 12, 13});
    blank_chars(s, u"/");
    blank_tokens(s, {14, 15, 16, 17});
    return s;
}

namespace {

// Every character that the steps blank, for the four variants (keep, utf8), as one table.
class BlankedSet {
public:
    BlankedSet(bool keep, bool utf8)
    {
        mark(u"\"\t|[]«»;)(¡/");
        if (!keep)
            mark(u",?!:.");
        if (utf8)
            mark(u"?");
    }
    bool has(char16_t c) const { return c < 0x100 ? latin1_[c] : c == u'\u2018'; }

private:
    void mark(const char16_t *chars)
    {
        for (; *chars; ++chars)
            latin1_[*chars] = true;
    }
    bool latin1_[0x100] = {};
};

const BlankedSet &blanked_set(bool keep, bool utf8)
{
    static const BlankedSet sets[4] = {{false, false}, {false, true}, {true, false}, {true, true}};
    return sets[(keep ? 2 : 0) + (utf8 ? 1 : 0)];
}

void blank_set(QChar *d, qsizetype n, const BlankedSet &set)
{
    for (qsizetype i = 0; i < n; ++i)
        if (set.has(d[i].unicode()))
            d[i] = QLatin1Char(' ');
}

} // namespace

bool blanked_for_scan(char16_t c, bool keep, TextEncoding encoding)
{
    return blanked_set(keep, encoding == TextEncoding::Utf8).has(c);
}

QString blank_punctuation_for_scan(const QString &line, bool keep, TextEncoding encoding)
{
    if (line.isEmpty())
        return line;
    const bool utf8 = encoding == TextEncoding::Utf8;
    const BlankedSet &set = blanked_set(keep, utf8);
    // Without a token the steps come down to one pass over the characters.
    if (!may_hold_tokens(line)) {
        QString s = line;
        blank_set(s.data(), s.size(), set);
        return s;
    }
    // No token holds a space and no step turns a space into anything else, so each run of
    // characters between spaces is blanked on its own: the steps run only on the runs that may
    // hold a token. They blank a token in place, so the whole line is blanked as one first and
    // only those runs are written over (when a run's steps change its length, the line is
    // built run by run).
    {
        QString s = line;
        QChar *d = s.data();
        blank_set(d, s.size(), set);
        const QChar *p = line.constData();
        const qsizetype n = line.size();
        bool same_length = true;
        for (qsizetype start = 0; start < n && same_length;) {
            qsizetype end = start;
            bool tokens = false;
            while (end < n && p[end] != u' ') {
                tokens = tokens || p[end] == u'<' || p[end] == u'{';
                ++end;
            }
            if (tokens) {
                const QString run = blank_punctuation_in_steps(line.mid(start, end - start), keep, encoding);
                same_length = run.size() == end - start;
                if (same_length)
                    std::copy(run.constData(), run.constData() + run.size(), d + start);
            }
            start = end + 1;
        }
        if (same_length)
            return s;
    }
    QString out;
    out.reserve(line.size());
    const QChar *p = line.constData();
    const qsizetype n = line.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        bool tokens = false;
        while (end < n && p[end] != u' ') {
            tokens = tokens || p[end] == u'<' || p[end] == u'{';
            ++end;
        }
        if (tokens) {
            out += blank_punctuation_in_steps(line.mid(start, end - start), keep, encoding);
        } else {
            const qsizetype at = out.size();
            out.append(p + start, end - start);
            blank_set(out.data() + at, end - start, set);
        }
        if (end < n)
            out += QLatin1Char(' ');
        start = end + 1;
    }
    return out;
}

QString blank_punctuation_except(const QString &line, const QString &keep_set)
{
    if (line.isEmpty())
        return line;
    QString s = line;
    for (QChar c : QStringView(u".,\"?!:;)('«»"))
        if (!keep_set.contains(c))
            blank_chars(s, QStringView(&c, 1));
    blank_tokens(s, {7, 8, 9});
    blank_chars(s, u"¡\t|");
    blank_tokens(s, {3, 4, 1, 2, 11, 12});
    return s;
}

bool is_special_word_pair(const QString &text, const QString &suggestion)
{
    static const QString word = to_qstring(texts::special_pair_word);
    static const QString word_suggestion = to_qstring(texts::special_pair_suggestion);
    if (text != word)
        return false;
    QString lowered = suggestion;
    for (QChar &c : lowered)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return lowered == word_suggestion;
}

bool is_uppercase_listed_word(const QString &text, const QString &suggestion)
{
    static const QStringList words = to_qstring_list(texts::uppercase_exception_words);
    // The capitals below are as long as the suggestion.
    if (text.size() != suggestion.size() || find_containing_in_list(suggestion, words, 0) < 0)
        return false;
    QString capitals = suggestion;
    for (QChar &c : capitals) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (u == u'ç')
            c = QChar(u'Ç');
        else if (u == u'ã')
            c = QChar(u'Ã');
    }
    return text == capitals;
}

QString url_params_encode(const QString &text)
{
    static constexpr char16_t unsafe[] = u"*<>#%\"{}|\\^[]`";
    static_assert(sizeof(unsafe) / sizeof(char16_t) == 15);
    const QString s = decode_ansi(encode_ansi(text));
    auto is_hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    QString out;
    out.reserve(s.size() * 2);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (u == u'%' && i + 2 < s.size() && is_hex(s[i + 1]) && is_hex(s[i + 2])) {
            out += QStringView(s).mid(i, 3);
            i += 2;
            continue;
        }
        if (u <= 0x20 || u >= 0x7F || QStringView(unsafe).contains(c)) {
            for (char b : QString(c).toUtf8()) {
                out += QLatin1Char('%');
                out += QStringLiteral("%1").arg(uint(static_cast<unsigned char>(b)), 2, 16, QLatin1Char('0')).toUpper();
            }
            continue;
        }
        out += c;
    }
    return out;
}

QString space_after_dialogue_dash(const QString &text)
{
    // Most texts have no line that begins with "-": nothing to change.
    bool dash_first = text.startsWith(u'-');
    for (qsizetype bar = text.indexOf(u'|'); !dash_first && bar >= 0; bar = text.indexOf(u'|', bar + 1))
        dash_first = bar + 1 < text.size() && text.at(bar + 1) == u'-';
    if (!dash_first)
        return text;
    QStringList lines;
    split_string_2(lines, text, QStringLiteral("|"));
    const QStringList before = lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = before[i];
        if (!line.startsWith(u'-') || line.startsWith(QLatin1String("- ")))
            continue;
        if (i > 0 && before[i - 1].size() >= 2 && before[i - 1].endsWith(u'-'))
            continue;
        lines[i].insert(1, QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('|'));
}

} // namespace corvelo
