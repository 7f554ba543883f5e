#include "analysis/false_alarms.h"

#include "analysis/false_alarms_text.h"
#include "analysis/subtitle_index.h"
#include "database/builtin_lists.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvelo {

namespace {

struct Lists {
    QSet<QString> names;         // exact
    QSet<QString> abbreviations; // lower-cased, without the point
};

const Lists &lists()
{
    static const Lists l = [] {
        Lists r;
        for (const QString &w : builtin_word_file(QStringLiteral("names_and_codes")))
            r.names.insert(w);
        for (const QString &w : builtin_word_file(QStringLiteral("abbreviations")))
            r.abbreviations.insert(w.toLower());
        return r;
    }();
    return l;
}

using false_alarm_text::ascii_upper;
using false_alarm_text::at;

bool ascii_lower(QChar c) { return c >= u'a' && c <= u'z'; }
bool ascii_letter(QChar c) { return ascii_upper(c) || ascii_lower(c); }
bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// One piece of a code between hyphens: ASCII letters and one run of digits, the letters in
// capitals or with a capital after the first ("IPv6"), not only digit look-alikes.
bool is_code_piece(const QString &p)
{
    if (p.isEmpty())
        return false;
    int runs = 0, upper = 0, lower = 0;
    bool lookalikes_only = true;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (digit(c)) {
            if (i == 0 || !digit(p.at(i - 1)))
                ++runs;
        } else if (ascii_letter(c)) {
            (ascii_upper(c) ? upper : lower) += 1;
            if (!QStringLiteral("OoIl").contains(c))
                lookalikes_only = false;
        } else {
            return false;
        }
    }
    // Letters and digits in at most two blocks: "R2", "3PO"; not "TR3S".
    int blocks = 0;
    for (qsizetype i = 0; i < p.size(); ++i)
        if (i == 0 || digit(p.at(i)) != digit(p.at(i - 1)))
            ++blocks;
    if (runs > 1 || blocks > 2)
        return false;
    if (runs == 0) // a piece of letters alone: in capitals ("COVID" of "COVID-19")
        return lower == 0 && upper > 0;
    if (upper + lower == 0)
        return true;
    if (lookalikes_only)
        return false;
    // "ISS0", "NA0": a lone "0" after letters reads as the letter O.
    if (p.endsWith(u'0') && (p.size() < 2 || !digit(p.at(p.size() - 2))) && upper + lower >= 2)
        return false;
    if (lower == 0)
        return true;
    // Small letters too: with a capital besides the first ("IPv6"), or a word and then a
    // number of two digits or more ("Bobi2019"; not the OCR "Tenh0").
    if (!ascii_upper(p.at(0)))
        return false;
    if (upper >= 2)
        return true;
    qsizetype first_digit = 0;
    while (!digit(p.at(first_digit)))
        ++first_digit;
    return p.size() - first_digit >= 2 && std::all_of(p.begin() + first_digit, p.end(), digit);
}

} // namespace

bool is_listed_name(const QString &word)
{
    return lists().names.contains(word);
}

// A name or code with a digit: a capital initial (or digits, then capitals) and, in each piece
// between hyphens, letters in capitals or with an inner capital around one run of digits
// ("R2-D2", "C-3PO", "IPv6", "MP3", "A1", "COVID-19"). Not a word with letters around its
// digits ("N0s"), nor small letters after a capital with a digit ("Tenh0"), nor a word whose
// letters are only OCR look-alikes of digits ("1O") or that ends in a lone "0" ("ISS0").
static bool is_name_with_digits(const QString &word)
{
    if (word.isEmpty() || !(ascii_upper(word.at(0)) || digit(word.at(0))))
        return false;
    bool has_digit = false;
    for (QChar c : word)
        has_digit = has_digit || digit(c);
    if (!has_digit)
        return false;
    const QStringList pieces = word.split(u'-');
    for (const QString &p : pieces)
        if (!is_code_piece(p) && !(p.size() > 0 && std::all_of(p.begin(), p.end(), digit)))
            return false;
    return true;
}

// A name with an inner capital: a capital initial, small letters, then a capital followed by
// small letters ("McLaren", "PlayStation", "YouTube"). An inner "I" (the OCR reading of "l",
// as in "FaIar") does not make a name; such names are listed.
static bool is_camel_case_name(const QString &word)
{
    if (word.size() < 3 || !ascii_upper(word.at(0)))
        return false;
    // The plural of an acronym: "LANs", "ONGs".
    if (word.endsWith(u's') && std::all_of(word.begin(), word.end() - 1, ascii_upper))
        return true;
    bool hump = false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (ascii_lower(c) || c == u'\'')
            continue;
        if (!ascii_upper(c))
            return false;
        // A capital after a capital: only in the run of capitals that ends the word after a
        // hump ("PostgreSQL", "MacOS").
        if (ascii_upper(word.at(i - 1)))
            return hump && std::all_of(word.begin() + i, word.end(), ascii_upper);
        // A capital after a small letter begins a hump, followed by a small letter or by the
        // capitals that end the word. An inner "I" reads as the OCR "l" ("FaIar").
        if (c == u'I' || i + 1 >= word.size())
            return false;
        hump = true;
    }
    return hump;
}

bool is_name_or_code(const QString &word)
{
    if (is_listed_name(word) || is_name_with_digits(word) || is_camel_case_name(word))
        return true;
    // A word joined to a name: "não-PostScript"; the other pieces in small letters.
    if (!word.contains(u'-'))
        return false;
    bool name = false;
    for (const QString &p : word.split(u'-')) {
        if (is_listed_name(p) || is_camel_case_name(p))
            name = true;
        else if (p.isEmpty() || p != p.toLower())
            return false;
    }
    return name;
}

bool is_letter_digit_code(const QString &word)
{
    // A name of pieces joined by hyphens ("libc6-dev", "exim4-config"): a code among words.
    if (word.contains(u'-')) {
        bool code = false;
        for (const QString &p : word.split(u'-')) {
            if (is_letter_digit_code(p))
                code = true;
            else if (p.isEmpty() || !std::all_of(p.begin(), p.end(), [](QChar c) { return ascii_letter(c) || digit(c); }))
                return false;
        }
        return code;
    }
    // A format directive: "%10s", "%-5d".
    static const QRegularExpression directive(QStringLiteral("^%[-+ #0-9.]*[a-zA-Z]{1,2}$"));
    if (word.startsWith(u'%'))
        return directive.match(word).hasMatch();
    // The blocks of letters and of digits, in order: "eth1" is letters, digits.
    QVector<bool> blocks; // true: digits
    bool small_after_digits = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (!digit(c) && !ascii_letter(c))
            return false;
        if (blocks.isEmpty() || blocks.back() != digit(c))
            blocks.append(digit(c));
        if (ascii_lower(c) && blocks.size() == 2 && blocks.front())
            small_after_digits = true;
    }
    if (blocks.size() < 2 || blocks.size() > 3)
        return false;
    // The digits: a run of two or more, or a digit OCR never takes for a letter, makes a code
    // ("L10N", "K8s", "x86"); one "0", "1", "3" or "5" alone may be a misread letter.
    qsizetype first = 0;
    while (!digit(word.at(first)))
        ++first;
    qsizetype last = first;
    while (last + 1 < word.size() && digit(word.at(last + 1)))
        ++last;
    const QString digits = word.mid(first, last - first + 1);
    const bool code_digits = digits.size() >= 2
        || std::any_of(digits.begin(), digits.end(), [](QChar c) { return !QStringLiteral("0135").contains(c); });
    const QString before = word.left(first);
    const bool capitals = std::none_of(word.begin(), word.end(), ascii_lower);
    const QString after = word.mid(last + 1);
    // Numbers of two digits or more around letters: a version or a build ("300m25"); not
    // "0r0", whose lone digits may be misread letters.
    if (blocks.size() == 3 && blocks.front()) {
        qsizetype second = last + 1;
        while (!digit(word.at(second)))
            ++second;
        return digits.size() >= 2 && word.size() - second >= 2;
    }
    if (blocks.size() == 3) // "MD5sum", "md5sum", "W3C", "Dialog1Show"; not "b1o", "qx1z"
        return !blocks.front()
            && (code_digits || capitals || (before.size() >= 2 && std::all_of(before.begin(), before.end(), ascii_upper))
                || ascii_upper(after.at(0)) || (before.size() >= 2 && after.size() >= 2));
    if (!blocks.front()) // "eth1", "home0", "md5"; not "a1"
        return code_digits || before.size() >= 2;
    // A number and a unit: in capitals or beginning with one ("4K", "2000Mb", "20GiB"), or
    // one of the units and prefixes written in small letters ("0x", "1080p", "64bit").
    if (!small_after_digits || ascii_upper(after.at(0)))
        return true;
    static const QStringList units{QStringLiteral("x"), QStringLiteral("p"), QStringLiteral("i"),
                                   QStringLiteral("bit"), QStringLiteral("bits"), QStringLiteral("px"),
                                   QStringLiteral("fps"), QStringLiteral("dpi"), QStringLiteral("kbps"),
                                   QStringLiteral("mbps"), QStringLiteral("kb"), QStringLiteral("mb"),
                                   QStringLiteral("gb"), QStringLiteral("tb"), QStringLiteral("hz"),
                                   QStringLiteral("khz"), QStringLiteral("mhz"), QStringLiteral("ghz"),
                                   QStringLiteral("ms"), QStringLiteral("mah")};
    return units.contains(after.toLower());
}

namespace {

// The token stands in subtitle i as a whole word: its neighbours are no letters or digits.
bool stands_in(const QString &t, const QString &token)
{
    for (qsizetype p = t.indexOf(token); p >= 0; p = t.indexOf(token, p + 1)) {
        const QChar before = p > 0 ? t.at(p - 1) : QChar(u' ');
        const QChar after = p + token.size() < t.size() ? t.at(p + token.size()) : QChar(u' ');
        if (!before.isLetterOrNumber() && !after.isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

bool token_stands_elsewhere(const QStringList &subtitle_texts, qsizetype index, const QString &token,
                            const SubtitleIndex *subtitle_index)
{
    if (token.isEmpty())
        return false;
    // Wherever the token stands as a whole word, each of its runs of letters and digits is a
    // whole word too: the index's words with a digit give the subtitles to look in (for a
    // token that is one run, the answer). A token without such a run is looked for in every
    // text.
    const QVector<qsizetype> *fewest = nullptr;
    bool one_run = false;
    if (subtitle_index) {
        const SubtitleIndex::WordSubtitles &words = subtitle_index->digit_word_subtitles();
        for (const false_alarm_text::TextWord &w : false_alarm_text::text_words(token)) {
            const QStringView run = QStringView(token).mid(w.begin, w.end - w.begin);
            if (std::none_of(run.begin(), run.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                continue;
            one_run = w.begin == 0 && w.end == token.size();
            const auto it = words.constFind(run);
            if (it == words.constEnd())
                return false;
            if (!fewest || it->size() < fewest->size())
                fewest = &*it;
        }
    }
    if (fewest) {
        if (one_run)
            return fewest->size() > 1 || fewest->front() != index;
        for (qsizetype i : *fewest)
            if (i != index && stands_in(subtitle_texts.at(i), token))
                return true;
        return false;
    }
    for (qsizetype i = 0; i < subtitle_texts.size(); ++i)
        if (i != index && stands_in(subtitle_texts.at(i), token))
            return true;
    return false;
}

bool is_letter_of_dotted_abbreviation(const QString &text, int position)
{
    const QChar c = at(text, position);
    if (!c.isLetter() || at(text, position + 1) != u'.')
        return false;
    // A letter-point piece right after ("p" of "p.e."), or one right before ("e" of "p.e.").
    const QChar next = at(text, position + 2);
    if (next.isLetter() && !at(text, position + 3).isLetter())
        return true;
    return at(text, position - 1) == u'.' && at(text, position - 2).isLetter()
        && !at(text, position - 3).isLetter();
}

bool point_ends_abbreviation(const QString &text, int position)
{
    if (at(text, position) != u'.')
        return false;
    qsizetype s = position - 1;
    while (s >= 1 && at(text, s).isLetter())
        --s;
    const QString word = text.mid(s, position - 1 - s);
    if (word.isEmpty())
        return false;
    // One letter: the last piece of "p.e." or the first of a letter-point pair.
    if (word.size() == 1)
        return at(text, s) == u'.' || is_letter_of_dotted_abbreviation(text, int(s + 1));
    return lists().abbreviations.contains(word.toLower());
}

bool blank_separates_thousands_or_time(const QString &text, int position)
{
    if (at(text, position) != u' ' || !digit(at(text, position - 1)))
        return false;
    // Three digits and no fourth: "10 000", "1 000 000".
    if (digit(at(text, position + 1)) && digit(at(text, position + 2)) && digit(at(text, position + 3))
        && !digit(at(text, position + 4)))
        return true;
    // A time after a date: "12/05/2024 14:30", "dia 3 9:15".
    qsizetype p = position + 1;
    int n = 0;
    while (digit(at(text, p)) && n < 3) {
        ++p;
        ++n;
    }
    return (n == 1 || n == 2) && at(text, p) == u':' && digit(at(text, p + 1)) && digit(at(text, p + 2))
        && !digit(at(text, p + 3));
}

bool blank_begins_open_list_ellipsis(const QString &text, int position)
{
    if (text.mid(position - 1, 4) != QLatin1String(" ..."))
        return false;
    // An open list: a comma earlier in the same sentence.
    for (qsizetype p = position - 1; p >= 1; --p) {
        const QChar c = at(text, p);
        if (c == u',')
            return true;
        if (c == u'.' || c == u'!' || c == u'?')
            return false;
    }
    return false;
}

} // namespace corvelo
