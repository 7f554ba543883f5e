// The database matches that are no fault of their list (names, keywords, parameters, lines in
// another language, the formal possessive), and the run's default exceptions.
#include "analysis/analysis_run.h"
#include "analysis/detect_readings.h"
#include "analysis/false_alarms.h"
#include "analysis/false_alarms_text.h"
#include "database/builtin_lists.h"
#include "database/context_phrases.h"
#include "database/database_texts.h"
#include "foundation/fixed_text.h"

#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace corvelo {

using false_alarm_text::ascii_upper;
using false_alarm_text::at;
using false_alarm_text::text_words;
using false_alarm_text::TextWord;

bool is_missing_accent_message(const QString &reported_message)
{
    static const QStringList messages = [] {
        QStringList m;
        for (const auto &c : texts::category_texts)
            if (qstrcmp(c.key, "shared_u") == 0 || qstrcmp(c.key, "missing_accents_a") == 0)
                m.append(QString::fromUtf8(c.text).trimmed());
        return m;
    }();
    const QStringView message = QStringView(reported_message).trimmed();
    return std::any_of(messages.begin(), messages.end(), [&](const QString &m) { return m == message; });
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
    const QStringView message = QStringView(reported_message).trimmed();
    const QStringView matched = QStringView(text).mid(position - 1, length);
    if (matched.isEmpty())
        return false;
    static const QString ocr_l_for_i = category_message("ocr_errors_b");
    if (message == ocr_l_for_i)
        return !matched.contains(u'l');
    static const QString foreign[] = {category_message("other_language_message"),
                                      category_message("other_language_b"),
                                      category_message("other_language_c")};
    if (std::any_of(std::begin(foreign), std::end(foreign), [&](const QString &f) { return f == message; })
        && all_capitals(matched)) {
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
    return QStringView(reported_message).trimmed() == message;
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

namespace {

// A word of the English function words. Their list is in small ASCII letters: a word of ASCII
// alone is lowered in place, any other through QString::toLower as the list was meant.
bool is_english_function_word(QStringView word)
{
    static const QSet<QString> english = [] {
        QSet<QString> s;
        for (const QString &w : builtin_word_file(QStringLiteral("english_function_words")))
            s.insert(w);
        return s;
    }();
    constexpr qsizetype room = 32;
    if (word.size() > room || !std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return english.contains(word.toString().toLower());
    char16_t lowered[room];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t u = word[i].unicode();
        lowered[i] = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    }
    return english.contains(QString::fromRawData(reinterpret_cast<const QChar *>(lowered), word.size()));
}

} // namespace

bool line_is_in_another_language(const QString &text, int position)
{
    const qsizetype at_ = std::clamp<qsizetype>(position - 1, 0, text.size());
    const qsizetype from = text.lastIndexOf(u'|', at_ - 1) + 1;
    qsizetype to = text.indexOf(u'|', at_);
    if (to < 0)
        to = text.size();
    // The words and the English ones first: a line without one is no other language, and
    // its words need not be looked up in the dictionaries.
    QVarLengthArray<QStringView, 32> words;
    int english_words = 0;
    for (qsizetype i = from; i < to;) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype e = i;
        while (e < to && (text.at(e).isLetter() || (text.at(e) == u'\'' && e + 1 < to && text.at(e + 1).isLetter())))
            ++e;
        words.append(QStringView(text).mid(i, e - i));
        if (is_english_function_word(words.back()))
            ++english_words;
        i = e;
    }
    if (words.size() < 3 || english_words == 0)
        return false;
    int portuguese = 0;
    for (QStringView w : words)
        if (is_accepted_word(w.toString()))
            ++portuguese;
    return portuguese * 2 < words.size();
}

bool is_other_language_message(const QString &reported_message)
{
    static const QString message = to_qstring(texts::other_language_message).trimmed();
    return QStringView(reported_message).trimmed() == message;
}

MatchExceptions default_match_exceptions()
{
    MatchExceptions m;
    m.is_builtin_exception_word = [](const QString &matched) { return is_builtin_exception_word(matched); };
    m.word_has_allowed_context = [](const QString &matched, const QString &line, int position) {
        return word_has_allowed_context(matched, line, position);
    };
    return m;
}

} // namespace corvelo
