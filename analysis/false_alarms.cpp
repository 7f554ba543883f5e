#include "analysis/false_alarms.h"

#include "analysis/detect_readings.h"
#include "database/builtin_lists.h"
#include "database/database_texts.h"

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

bool ascii_upper(QChar c) { return c >= u'A' && c <= u'Z'; }
bool ascii_lower(QChar c) { return c >= u'a' && c <= u'z'; }
bool ascii_letter(QChar c) { return ascii_upper(c) || ascii_lower(c); }
bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The character at a 1-based position, or a null character outside the text.
QChar at(const QString &s, qsizetype p)
{
    return (p >= 1 && p <= s.size()) ? s.at(p - 1) : QChar();
}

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

bool is_name_with_digits(const QString &word)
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

bool is_camel_case_name(const QString &word)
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

// The whole words of a list of subtitles (the runs of letters and digits), each with the
// subtitles it stands in, in order. `texts` shares the list it was made from: while it does,
// the list cannot change without leaving that data (a change detaches it), so the same data
// means the same texts.
struct StandingWords {
    QStringList texts;
    QHash<QString, QVector<qsizetype>> subtitles;
};

const StandingWords &standing_words(const QStringList &subtitle_texts)
{
    thread_local StandingWords words;
    thread_local bool made = false;
    if (made && words.texts.constData() == subtitle_texts.constData() && words.texts.size() == subtitle_texts.size())
        return words;
    made = true;
    words.texts = subtitle_texts;
    words.subtitles.clear();
    for (qsizetype i = 0; i < subtitle_texts.size(); ++i) {
        const QString &t = subtitle_texts.at(i);
        for (qsizetype p = 0; p < t.size();) {
            if (!t.at(p).isLetterOrNumber()) {
                ++p;
                continue;
            }
            qsizetype end = p;
            while (end < t.size() && t.at(end).isLetterOrNumber())
                ++end;
            QVector<qsizetype> &in = words.subtitles[t.mid(p, end - p)];
            if (in.isEmpty() || in.back() != i)
                in.append(i);
            p = end;
        }
    }
    return words;
}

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

bool token_stands_elsewhere(const QStringList &subtitle_texts, qsizetype index, const QString &token)
{
    if (token.isEmpty())
        return false;
    // Wherever the token stands as a whole word, each of its runs of letters and digits is a
    // whole word too: the words of every subtitle, gathered once, give the subtitles to look
    // in (for a token that is one run, the answer).
    const StandingWords &words = standing_words(subtitle_texts);
    const QVector<qsizetype> *fewest = nullptr;
    bool one_run = false;
    for (qsizetype p = 0; p < token.size();) {
        if (!token.at(p).isLetterOrNumber()) {
            ++p;
            continue;
        }
        qsizetype end = p;
        while (end < token.size() && token.at(end).isLetterOrNumber())
            ++end;
        one_run = p == 0 && end == token.size();
        const auto it = words.subtitles.constFind(token.mid(p, end - p));
        if (it == words.subtitles.constEnd())
            return false;
        if (!fewest || it->size() < fewest->size())
            fewest = &*it;
        p = end;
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

bool is_missing_accent_message(const QString &reported_message)
{
    static const QSet<QString> messages = [] {
        QSet<QString> m;
        for (const auto &c : texts::category_texts)
            if (qstrcmp(c.key, "shared_u") == 0 || qstrcmp(c.key, "missing_accents_a") == 0)
                m.insert(QString::fromUtf8(c.text).trimmed());
        return m;
    }();
    return messages.contains(reported_message.trimmed());
}

bool missing_accent_is_no_fault(const QString &text, int position, int length)
{
    const QString matched = text.mid(position - 1, length);
    bool letters = false, capitals = true;
    for (QChar c : matched)
        if (c.isLetter()) {
            letters = true;
            capitals = capitals && c.isUpper();
        }
    if (letters && capitals)
        return true;
    // A word in small letters that begins a sentence names a parameter or a command ("va é o
    // valor atual", "ls mostra"): prose begins its sentences with a capital.
    if (letters && matched.at(0).isLower()) {
        qsizetype b = position - 1;
        while (b >= 1 && (at(text, b) == u' ' || at(text, b) == u'|'))
            --b;
        const QChar mark = at(text, b);
        if (b < position - 1 && (mark == u'.' || mark == u'!' || mark == u'?') && at(text, b - 1) != u'.')
            return true;
    }
    // ".so", "libc.so": a file extension (not the word after an ellipsis).
    if (letters && matched.at(0).isLower() && at(text, position - 1) == u'.' && at(text, position - 2) != u'.')
        return true;
    // "servidor(es)", "(re)fazer": the brackets touch the rest of the word.
    const bool opened = at(text, position - 1) == u'(' && at(text, position - 2).isLetter();
    const bool closed = at(text, position + length) == u')' && at(text, position + length + 1).isLetter();
    return (opened && at(text, position + length) == u')') || (closed && at(text, position - 1) == u'(');
}

namespace {

struct TextWord {
    qsizetype begin; // 0-based
    qsizetype end;   // exclusive
};

// The runs of letters and digits of the text.
QVector<TextWord> text_words(const QString &text)
{
    QVector<TextWord> words;
    for (qsizetype p = 0; p < text.size();) {
        if (!text.at(p).isLetterOrNumber()) {
            ++p;
            continue;
        }
        qsizetype e = p;
        while (e < text.size() && text.at(e).isLetterOrNumber())
            ++e;
        words.append({p, e});
        p = e;
    }
    return words;
}

bool all_capitals(QStringView w)
{
    return w.size() >= 2 && std::all_of(w.begin(), w.end(), ascii_upper);
}

// A capital without its accent ("Á" gives "A").
QChar base_letter(QChar c)
{
    const QString d = c.decomposition();
    return d.isEmpty() ? c : d.at(0);
}

QString category_message(const char *key)
{
    for (const auto &c : texts::category_texts)
        if (qstrcmp(c.key, key) == 0)
            return QString::fromUtf8(c.text).trimmed();
    return QString();
}

} // namespace

bool is_in_phrase_of_acronym(const QString &text, int position, int length)
{
    const QVector<TextWord> words = text_words(text);
    QSet<QString> acronyms; // "SSH"; a plural "LANs" counts as "LAN"
    for (const TextWord &w : words) {
        QStringView v = QStringView(text).mid(w.begin, w.end - w.begin);
        if (v.size() >= 3 && v.endsWith(u's'))
            v.chop(1);
        if (all_capitals(v) && v.size() <= 8)
            acronyms.insert(v.toString());
    }
    if (acronyms.isEmpty())
        return false;
    const qsizetype from = position - 1, to = from + std::max(length, 1);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!text.at(words[i].begin).isUpper())
            continue;
        QString spelled;
        bool covers = false;
        for (qsizetype j = i; j < words.size(); ++j) {
            const QStringView w = QStringView(text).mid(words[j].begin, words[j].end - words[j].begin);
            if (all_capitals(w))
                break; // the acronym itself, or another one
            if (w.at(0).isUpper()) {
                for (QChar c : w)
                    if (c.isUpper())
                        spelled += base_letter(c);
            } else if (j == i || w.size() > 3) {
                break; // only a short word ("de", "of") may stand between the name's words
            }
            covers = covers || (words[j].begin < to && words[j].end > from);
            if (!std::any_of(acronyms.begin(), acronyms.end(), [&](const QString &a) { return a.startsWith(spelled); }))
                break;
            if (j > i && covers && w.at(0).isUpper() && acronyms.contains(spelled))
                return true;
        }
    }
    return false;
}

bool database_match_is_no_fault(const QString &reported_message, const QString &text, int position,
                                int length)
{
    const QString message = reported_message.trimmed();
    const QString matched = text.mid(position - 1, length);
    if (matched.isEmpty())
        return false;
    static const QString ocr_l_for_i = category_message("ocr_errors_b");
    if (message == ocr_l_for_i)
        return !matched.contains(u'l');
    static const QSet<QString> foreign{category_message("other_language_message"),
                                       category_message("other_language_b"),
                                       category_message("other_language_c")};
    if (foreign.contains(message) && all_capitals(matched)) {
        const qsizetype from = text.lastIndexOf(u'|', position - 2) + 1;
        qsizetype to = text.indexOf(u'|', position - 1);
        if (to < 0)
            to = text.size();
        const QStringView line = QStringView(text).mid(from, to - from);
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLower(); }))
            return true;
    }
    if (!ascii_upper(matched.at(0)) && !matched.at(0).isUpper())
        return false;
    if (is_in_phrase_of_acronym(text, position, length))
        return true;
    // A name of several words with capitals, inside a sentence: the word next to the match on
    // either side has a capital initial and is no word of the dictionaries ("a Network Time
    // Protocol").
    const QVector<TextWord> words = text_words(text);
    const qsizetype from = position - 1, to = from + length;
    qsizetype first = -1, last = -1;
    for (qsizetype k = 0; k < words.size(); ++k)
        if (words[k].begin < to && words[k].end > from) {
            if (first < 0)
                first = k;
            last = k;
        }
    if (first <= 0 || words[first].begin != from)
        return false;
    qsizetype b = from;
    while (b > 0 && text.at(b - 1) == u' ')
        --b;
    if (b == from || !text.at(b - 1).isLetterOrNumber())
        return false; // a sentence or a line begins here
    for (qsizetype n : {first - 1, last + 1}) {
        if (n >= words.size())
            continue;
        const qsizetype gap_from = n < first ? words[n].end : words[last].end;
        const qsizetype gap_to = n < first ? words[first].begin : words[n].begin;
        const QString w = text.mid(words[n].begin, words[n].end - words[n].begin);
        if (text.mid(gap_from, gap_to - gap_from) == u" " && w.at(0).isUpper() && !all_capitals(w)
            && !is_accepted_word(w))
            return true;
    }
    return false;
}

bool is_third_person_message(const QString &reported_message)
{
    static const QString message = [] {
        for (const auto &c : texts::category_texts)
            if (qstrcmp(c.key, "third_person_usage") == 0)
                return QString::fromUtf8(c.text).trimmed();
        return QString();
    }();
    return reported_message.trimmed() == message;
}

bool possessive_with_article_is_standard(const QString &erro, const QString &text)
{
    static const QRegularExpression possessive(
        QStringLiteral("^(o|a|os|as|do|da|dos|das|no|na|nos|nas|ao|à|aos|às|pelo|pela|pelos|pelas) (seu|sua|seus|suas)$"));
    if (!possessive.match(erro.toLower()).hasMatch())
        return false;
    static const QRegularExpression tu(
        QStringLiteral("(^|[^\\p{L}])(tu|te|ti|contigo|teu|tua|teus|tuas)($|[^\\p{L}-])|\\p{L}-te($|[^\\p{L}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return !tu.match(text).hasMatch();
}

bool line_is_in_another_language(const QString &text, int position)
{
    const qsizetype at_ = std::clamp<qsizetype>(position - 1, 0, text.size());
    const qsizetype from = text.lastIndexOf(u'|', at_ - 1) + 1;
    qsizetype to = text.indexOf(u'|', at_);
    if (to < 0)
        to = text.size();
    static const QSet<QString> english = [] {
        QSet<QString> s;
        for (const QString &w : builtin_word_file(QStringLiteral("english_function_words")))
            s.insert(w);
        return s;
    }();
    int words = 0, portuguese = 0, english_words = 0;
    for (qsizetype i = from; i < to;) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype e = i;
        while (e < to && (text.at(e).isLetter() || (text.at(e) == u'\'' && e + 1 < to && text.at(e + 1).isLetter())))
            ++e;
        const QString w = text.mid(i, e - i);
        ++words;
        if (is_accepted_word(w))
            ++portuguese;
        if (english.contains(w.toLower()))
            ++english_words;
        i = e;
    }
    return words >= 3 && portuguese * 2 < words && english_words > 0;
}

bool is_other_language_message(const QString &reported_message)
{
    return reported_message.trimmed() == QString::fromUtf8(texts::other_language_message).trimmed();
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
