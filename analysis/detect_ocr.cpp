#include "analysis/detect_ocr.h"
#include "foundation/fixed_text.h"

#include "analysis/analysis_run.h"
#include "analysis/detect_readings.h"
#include "analysis/detect_word_lists.h"
#include "analysis/detector_texts.h"
#include "analysis/false_alarms.h"
#include "analysis/search_forms.h"
#include "analysis/subtitle_index.h"
#include "analysis/text_search.h"
#include "foundation/foundation_texts.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

#include <algorithm>

namespace corvelo {

namespace {

QChar at(const QString &s, qsizetype p)
{
    return (p >= 1 && p <= s.size()) ? s.at(p - 1) : QChar();
}

QString ascii_upper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

struct PatternPair {
    QString pattern;
    QString suggestion;
};

void add_pattern_pair(QVector<PatternPair> &pairs, const QString &pattern, const QString &suggestion)
{
    pairs.append({pattern, suggestion});
}

QVector<PatternPair> make_ocr_pattern_pairs()
{
    QVector<PatternPair> pairs;
    add_pattern_pair(pairs, to_qstring(texts::ocr_dash_lookalike), QStringLiteral("-"));
    add_pattern_pair(pairs, QStringLiteral("--"), QStringLiteral("-"));
    add_pattern_pair(pairs, QStringLiteral(".:"), QStringLiteral(":"));
    add_pattern_pair(pairs, QStringLiteral(",:"), QStringLiteral(":"));
    add_pattern_pair(pairs, to_qstring(texts::ocr_fifth_pattern),
                     to_qstring(subtitle_texts::ellipsis_replacement));
    return pairs;
}

const QVector<PatternPair> &ocr_pattern_pairs()
{
    static const QVector<PatternPair> pairs = make_ocr_pattern_pairs();
    return pairs;
}

const QStringList &ocr_marks()
{
    static const QStringList marks{QStringLiteral("?."), QStringLiteral("!."), QStringLiteral("!,"),
                                   QStringLiteral(".,"), QStringLiteral("¤"), QStringLiteral("¥"),
                                   QStringLiteral("¿")};
    return marks;
}

// The word of letters that ends just before the 0-based index `end` (exclusive) of u, and
// the index where it begins.
QString word_before(const QString &u, qsizetype end, qsizetype *begin)
{
    qsizetype b = end;
    while (b > 0 && u.at(b - 1).isLetter())
        --b;
    *begin = b;
    return u.mid(b, end - b);
}

// The letter at the 0-based index i of u (lower case, blanks around it) is a symbol: an
// operator stands next to it ("x > 10", "n-1" apart) or a number before it ("2 s", "3 x 3"),
// a word of letter_symbol_before comes before it, also through "de" ("o bit x", "o valor de
// k"), one of letter_symbol_after follows it ("i igual a 1", "k representa"), or it is one of
// a list of letters.
bool letter_is_symbol(const QString &u, qsizetype i)
{
    static const QString operators = QStringLiteral("=<>+*/×÷≤≥≠≈^±-");
    qsizetype l = i - 1;
    while (l >= 0 && u.at(l) == u' ')
        --l;
    qsizetype r = i + 1;
    while (r < u.size() && u.at(r) == u' ')
        ++r;
    if ((l >= 0 && operators.contains(u.at(l))) || (r < u.size() && operators.contains(u.at(r))))
        return true;
    // After a number: a unit or the multiplication sign ("2 s", "3 x 3").
    if (l >= 0 && u.at(l).isDigit())
        return true;
    const DetectorWordLists &lists = detector_word_lists();
    qsizetype begin = 0;
    QString before = word_before(u, l + 1, &begin);
    static const QStringList joins{QStringLiteral("de"), QStringLiteral("do"), QStringLiteral("da"),
                                   QStringLiteral("dos"), QStringLiteral("das")};
    if (joins.contains(before)) {
        qsizetype e = begin;
        while (e > 0 && u.at(e - 1) == u' ')
            --e;
        before = word_before(u, e, &begin);
    }
    if (lists.letter_symbol_before.contains(before))
        return true;
    // A list of letters ("b, c", "x ou y"): another letter alone next to it, "e" or "ou"
    // between them allowed; "a", "e" and "o" alone are words, not letters of a list, and the
    // same letter twice is no list.
    auto word_from = [&](qsizetype p, int step) {
        while (p >= 0 && p < u.size() && u.at(p) == u' ')
            p += step;
        qsizetype a = p, b = p;
        while (a - 1 >= 0 && u.at(a - 1) != u' ')
            --a;
        while (b + 1 < u.size() && u.at(b + 1) != u' ')
            ++b;
        return std::pair<QString, qsizetype>(p >= 0 && p < u.size() ? u.mid(a, b - a + 1) : QString(),
                                             step < 0 ? a - 1 : b + 1);
    };
    for (int step : {-1, 1}) {
        auto [w, next] = word_from(i + step, step);
        if (w == QLatin1String("e") || w == QLatin1String("ou"))
            w = word_from(next, step).first;
        if (w.size() == 1 && w.at(0) >= u'b' && w.at(0) <= u'z' && !QStringLiteral("eo").contains(w.at(0))
            && w.at(0) != u.at(i))
            return true;
    }
    qsizetype e = r;
    while (e < u.size() && u.at(e).isLetter())
        ++e;
    return lists.letter_symbol_after.contains(u.mid(r, e - r));
}

// The cue before the 0-based `index` of `texts`, lower-cased and blanked as the lone-letter
// search blanks a text, when the cue at `index` goes on with its sentence: the cue before
// ends in a letter or a digit ("um teste|z. mu é"). Empty otherwise.
QString sentence_before_cue(const QStringList &texts, qsizetype index)
{
    if (index < 1 || index > texts.size())
        return QString();
    QString t = texts.at(index - 1).trimmed();
    if (t.isEmpty() || !t.back().isLetterOrNumber())
        return QString();
    t.replace(u',', u' ').replace(u'|', u' ').replace(u'.', u' ').replace(u':', u' ');
    return QStringLiteral(" ") + locale_lower_keep_length(t);
}

// The letter at the 0-based index i of u, the blanked text of the cue at the 0-based `index`
// of `texts`, is a symbol in its text or, as the first word of its cue, after the end of the
// cue before.
bool lone_letter_is_symbol(const QString &u, qsizetype i, const QStringList *texts, qsizetype index)
{
    if (letter_is_symbol(u, i))
        return true;
    if (!texts || !std::all_of(u.begin(), u.begin() + i, [](QChar c) { return c == u' '; }))
        return false;
    const QString before = sentence_before_cue(*texts, index);
    return !before.isEmpty() && letter_is_symbol(before + u, before.size() + i);
}

// One unit of a text as the subtitle-wide symbol test reads it: ",", "|", "." and ":"
// blanked, the rest in small letters.
char16_t symbol_test_unit(char16_t k)
{
    return k == u',' || k == u'|' || k == u'.' || k == u':' ? u' ' : small_letter(k);
}

// A text as the subtitle-wide symbol test reads it, a blank at either end.
QString symbol_test_text(const QString &text)
{
    QString u(text.size() + 2, Qt::Uninitialized);
    QChar *out = u.data();
    *out++ = u' ';
    for (QChar c : text)
        *out++ = symbol_test_unit(c.unicode());
    *out = u' ';
    return u;
}

// Some letter of `letters` (bits as for symbol_letters_in_texts) stands in the symbol test
// text of `text` between the neighbours that symbol_at may take for a symbol: "(" or a blank
// before it, ")" or a blank after it.
bool may_hold_symbol_letter(const QString &text, quint32 letters)
{
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    // symbol_test_unit makes a blank only of a blank, ",", "|", "." and ":", and "(" and ")"
    // only of themselves: the neighbours are read in the text as it is.
    auto blank_or = [&](qsizetype i, char16_t bracket) {
        if (i < 0 || i >= n)
            return true;
        const char16_t k = p[i].unicode();
        return k == bracket || k == u' ' || k == u',' || k == u'|' || k == u'.' || k == u':';
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (!blank_or(i - 1, u'(') || !blank_or(i + 1, u')'))
            continue;
        const char16_t c = symbol_test_unit(p[i].unicode());
        if (c >= u'a' && c <= u'z' && (letters & (1u << (c - u'a'))))
            return true;
    }
    return false;
}

// The small letter at i of u, the symbol test text of the cue at the 0-based `index` of
// `texts`, is used as a symbol: alone in brackets ("ln(x)", "(x, y)") or alone where
// lone_letter_is_symbol says so.
bool symbol_at(const QString &u, qsizetype i, const QStringList &texts, qsizetype index)
{
    const QChar b = u.at(i - 1), a = u.at(i + 1);
    if ((b == u'(' && (a == u')' || a == u' ')) || (b == u' ' && a == u')'))
        return true;
    return b == u' ' && a == u' ' && lone_letter_is_symbol(u, i, &texts, index);
}

// The small letter is used as a symbol somewhere in the subtitle (symbol_at, in a text that
// holds the letter in either case). Its other lone places are then the same symbol ("x pelo
// logaritmo de n", where "(x)" and "(n)" stand elsewhere). The run's index knows it for the
// letters "a".."z".
bool letter_is_symbol_in_subtitle(const ErrorRows &rows, QChar letter)
{
    const SubtitleIndex *index = rows.index_of_texts();
    if (index && letter >= u'a' && letter <= u'z' && (reported_lone_letters & (1u << (letter.unicode() - u'a'))))
        return index->symbol_letters() & (1u << (letter.unicode() - u'a'));
    const QStringList &texts = *rows.subtitle_texts;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        const QString &text = texts.at(k);
        if (!text.contains(letter, Qt::CaseInsensitive))
            continue;
        const QString u = symbol_test_text(text);
        for (qsizetype i = 1; i + 1 < u.size(); ++i)
            if (u.at(i) == letter && symbol_at(u, i, texts, k))
                return true;
    }
    return false;
}

// Every " letter " of u for the letters of `letters`, letter by letter in their order and each
// from left to right, unless the context allows it. One walk of u finds them all.
// `cased` is u before lower-casing and blanking: a capital standing alone is a name ("plano B",
// "Apêndice C") and a letter of "p.e." an abbreviation; neither is reported.
void report_isolated_letters(ErrorRows &rows, const QString &u, const QString &cased,
                             const QString &letters, const QString &nr_linha,
                             const ContextTest &allowed_context)
{
    QVector<QVector<int>> hits; // by letter, made at the first hit
    // The letters "a" to "z" among `letters`, and whether there are others: a character that
    // is none of them is looked for no further.
    quint32 small = 0;
    bool others = false;
    for (QChar c : letters) {
        if (c >= u'a' && c <= u'z')
            small |= 1u << (c.unicode() - u'a');
        else
            others = true;
    }
    for (qsizetype i = 1; i + 1 < u.size(); ++i) {
        if (u.at(i - 1) != u' ' || u.at(i + 1) != u' ')
            continue;
        const char16_t here = u.at(i).unicode();
        const bool maybe = here >= u'a' && here <= u'z' ? (small & (1u << (here - u'a'))) != 0 : others;
        const qsizetype k = maybe ? letters.indexOf(u.at(i)) : -1;
        if (k >= 0 && (cased.at(i).isUpper() || is_letter_of_dotted_abbreviation(cased, int(i + 1))
                       || lone_letter_is_symbol(u, i, rows.subtitle_texts, nr_linha.toInt() - 1)))
            continue;
        if (k >= 0) {
            if (hits.isEmpty())
                hits.resize(letters.size());
            hits[k].append(int(i)); // the leading blank stands at 1-based i in u
        }
    }
    if (hits.isEmpty())
        return;
    for (qsizetype k = 0; k < letters.size(); ++k) {
        if (hits.at(k).isEmpty() || (rows.subtitle_texts && letter_is_symbol_in_subtitle(rows, letters.at(k))))
            continue;
        const QString word(letters.at(k));
        for (int p : hits.at(k)) {
            // The letter stands at p + 1 in u and at p in the text.
            if (allowed_context && allowed_context(word, u, p + 1))
                continue;
            rows.add_error_row(nr_linha, position_format(p), to_qstring(texts::isolated_letter_message),
                               word, QString());
        }
    }
}

bool identifier_char(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The "_" at the 1-based position belongs to an identifier ("max_size", "__init__",
// "README_pt"), not to a hyphen or a dash that OCR misread: the run of letters, digits and
// "_" around it holds a letter or a digit, and neither that run with "-" for every "_"
// ("guarda_chuva") nor the word after a leading "_" ("_Onde") is a word.
bool underscore_is_in_identifier(const QString &text, qsizetype position)
{
    qsizetype from = position, to = position; // 1-based, inclusive
    while (from > 1 && identifier_char(at(text, from - 1)))
        --from;
    while (to < text.size() && identifier_char(at(text, to + 1)))
        ++to;
    const QString run = text.mid(from - 1, to - from + 1);
    if (std::none_of(run.begin(), run.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return false;
    QString dashed = run;
    dashed.replace(u'_', u'-');
    if (is_accepted_word(dashed))
        return false;
    qsizetype lead = 0;
    while (lead < run.size() && run.at(lead) == u'_')
        ++lead;
    const QString after = run.mid(lead);
    return lead == 0 || after.contains(u'_') || !is_accepted_word(after);
}

// replace_all_ignore_case, skipped when the token is not there at all.
QString replace_token(const QString &text, const QString &token, const QString &replacement)
{
    // A token that starts with no letter is not there without its first character.
    if (!token.isEmpty() && !token.front().isLetter() && !text.contains(token.front()))
        return text;
    if (!text.contains(token, Qt::CaseInsensitive))
        return text;
    return replace_all_ignore_case(text, token, replacement);
}

} // namespace

quint32 symbol_letters_in_texts(const QStringList &texts, qsizetype first, qsizetype end, quint32 letters)
{
    quint32 found = 0;
    if (end < 0 || end > texts.size())
        end = texts.size();
    for (qsizetype k = first; k < end && found != letters; ++k) {
        const QString &text = texts.at(k);
        // Most texts hold no lone letter still looked for: those are passed over uncopied.
        if (!may_hold_symbol_letter(text, letters & ~found))
            continue;
        const QString u = symbol_test_text(text);
        for (qsizetype i = 1; i + 1 < u.size(); ++i) {
            const char16_t c = u.at(i).unicode();
            if (c < u'a' || c > u'z' || !(letters & (1u << (c - u'a'))) || (found & (1u << (c - u'a'))))
                continue;
            if (symbol_at(u, i, texts, k) && text.contains(QChar(c), Qt::CaseInsensitive))
                found |= 1u << (c - u'a');
        }
    }
    return found;
}

void detectar_OCR_erros(OcrDetectorEnv &env, const QString &linha_raw, const QString &nr_linha)
{
    QString text = linha_raw;
    text.replace(u'|', u' ');
    for (int n : {2, 3}) {
        const QString tag = to_qstring(texts::scan_tokens[n]);
        text = replace_token(text, tag, QString(tag.size(), QLatin1Char(' ')));
    }

    const CharsPresent present(text);
    for (const PatternPair &pair : ocr_pattern_pairs()) {
        if (pair.pattern.isEmpty() || !present.all_of(pair.pattern))
            continue;
        const bool dash = pair.pattern == to_qstring(texts::ocr_dash_lookalike);
        for (qsizetype p = find_from(text, pair.pattern, 1); p > 0;
             p = find_from(text, pair.pattern, p + 1))
            if (dash ? !underscore_is_in_identifier(text, p)
                     : !(pair.pattern.startsWith(u'.') && point_ends_abbreviation(text, int(p))))
                env.rows.add_error_row(nr_linha, position_format(int(p)), to_qstring(texts::ocr_pair_message),
                                   pair.pattern, pair.suggestion);
    }

    text.replace(u':', u' ');

    const QStringList &marks = ocr_marks();
    static const QString ellipsis = to_qstring(subtitle_texts::ellipsis_replacement);
    const qsizetype n = text.size();
    for (int m = 0; m < marks.size(); ++m) {
        const QString &mark = marks.at(m);
        // ":" became a blank, which no mark holds: the characters seen before still tell.
        if (!present.all_of(mark))
            continue;
        qsizetype p = find_from(text, mark, 1);
        while (p > 0) {
            qsizetype r = p + 1;
            while (r <= n && (at(text, r) == u'.' || at(text, r) == u','))
                ++r;
            const QString run = text.mid(p - 1, r - p);
            // "p.e.," and "etc.,": the point ends an abbreviation.
            const bool abbreviation = mark.startsWith(u'.') && point_ends_abbreviation(text, int(p));
            if (!run.contains(ellipsis) && !abbreviation) {
                QString suggestion;
                if (m < 2) {
                    suggestion = run;
                    suggestion.remove(u'.');
                }
                env.rows.add_error_row(nr_linha, position_format(int(p)),
                                       to_qstring(texts::ocr_mark_message), run, suggestion);
            }
            p = find_from(text, mark, r + 1);
        }
    }

    detect_repeated_double_quotes(env.rows, text, nr_linha);
    const ContextTest context =
        env.allowed_context ? env.allowed_context : detector_context_test(env.encoding);
    detect_isolated_letters(env.rows, text, nr_linha, context);
    detectar_letras_maiusculas_meio(env, text, nr_linha);
}

void detect_repeated_double_quotes(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    const QString two = QStringLiteral("\"\"");
    const qsizetype n = linha.size();
    qsizetype p = find_from(linha, two, 1);
    while (p > 0) {
        qsizetype q = p;
        while (q <= n && at(linha, q) == u'"')
            ++q;
        // Two quotes between blanks or brackets quote nothing: the empty text ("zero (\"\")").
        const bool empty_quote = q - p == 2 && !at(linha, p - 1).isLetterOrNumber()
            && !at(linha, q).isLetterOrNumber() && at(linha, p - 1) != u'"';
        if (!empty_quote)
            rows.add_error_row(nr_linha, position_format(int(p)), to_qstring(texts::repeated_quotes_message),
                           linha.mid(p - 1, q - p), to_qstring(texts::double_quote_suggestion));
        p = find_from(linha, two, q + 1);
    }
}

void detect_isolated_letters(ErrorRows &rows, const QString &linha, const QString &nr_linha,
                             const ContextTest &allowed_context)
{
    // The text with "," blanked, between blanks, as written and in small letters
    // (locale_lower_keep_length's rule), each made in one piece.
    const qsizetype n = linha.size();
    QString cased(n + 2, Qt::Uninitialized), u(n + 2, Qt::Uninitialized);
    QChar *c = cased.data(), *l = u.data();
    *c++ = *l++ = u' ';
    for (const QChar k : linha) {
        const char16_t unit = k == u',' ? u' ' : k.unicode();
        *c++ = unit;
        *l++ = small_letter(unit);
    }
    *c = *l = u' ';
    // "d." is an abbreviation ("D. João"): "d" is looked for before the full stops go.
    static const QString before_stops = QString::fromUtf16(lone_letters_before_stops),
                         after_stops = QString::fromUtf16(lone_letters_after_stops);
    report_isolated_letters(rows, u, cased, before_stops, nr_linha, allowed_context);
    u.replace(u'.', u' ');
    report_isolated_letters(rows, u, cased, after_stops, nr_linha, allowed_context);
}

void detectar_letras_maiusculas_meio(OcrDetectorEnv &env, const QString &linha,
                                     const QString &nr_linha)
{
    // A word is reported only for a capital after its first character. Blanking only makes
    // blanks, so a text in which every capital starts the text or follows a blank has none.
    bool inner_capital = false;
    for (qsizetype i = 1; i < linha.size() && !inner_capital; ++i) {
        const QChar c = linha.at(i);
        inner_capital = linha.at(i - 1) != u' ' && c.isUpper()
            && lowercase_with_accents(QString(c)) != QString(c);
    }
    if (!inner_capital)
        return;
    const QStringList &exceptions = fill_builtin_word_whitelist();
    const QString original = blank_punctuation_for_scan(linha, false, env.encoding);
    QString t = original;
    const QString token = to_qstring(texts::inner_capital_blank_token);
    t = replace_token(t, token, QString(token.size(), u' '));
    t.replace(u'\'', u' ');

    const qsizetype n = t.size();
    qsizetype start = 0; // 0-based start of the current word
    while (start <= n) {
        qsizetype end = t.indexOf(u' ', start);
        if (end < 0)
            end = n;
        const qsizetype from = start;
        const int pos = int(start + 1);
        start = end + 1;
        // Small letters differ from capitals only for "A" to "Z" and from U+00C0 on: a word
        // with none of them after its first character has no capital to report.
        bool capital_after_first = false;
        for (qsizetype i = from + 1; i < end && !capital_after_first; ++i) {
            const char16_t k = t.at(i).unicode();
            capital_after_first = (k >= u'A' && k <= u'Z') || k >= 0xC0;
        }
        if (!capital_after_first)
            continue;
        const QString w = t.mid(from, end - from);
        // A capital after the first letter; "Bem-Vindo" is judged as "Bem-vindo".
        QString c = w;
        if (c.size() > 1 && ascii_upper(c) != c) {
            const qsizetype dash = c.indexOf(u'-');
            if (dash >= 0 && dash < c.size() - 1)
                c[dash + 1] = lowercase_a_to_z(c.at(dash + 1));
        }
        if (ascii_upper(c) == c)
            continue;
        const QString folded = lowercase_with_accents(c);
        if (folded == c)
            continue;
        if (folded == lowercase_with_accents(c.left(1)) + c.mid(1))
            continue;
        if (find_containing_in_list(w, exceptions, 0) >= 0)
            continue;
        // Names and codes: "McLaren", "IPv6", "Secure SHell (SSH)".
        if (is_name_or_code(w) || is_in_phrase_of_acronym(linha, pos, int(w.size())))
            continue;
        // The OCR pairs' correction, else the word in small letters or the reading OCR would
        // give back, when it is a word ("aLto" gives "alto", "FaIar" "Falar"). A word that
        // reads as no word is a name or a code ("gTLD", "SELinux").
        QString suggestion = env.lookup_ocr_correction ? env.lookup_ocr_correction(w) : QString();
        // A capital I, a zero, a one or a five after the first letter is read first ("EIa"
        // gives "Ela", not "eia").
        const QString rest = w.mid(1);
        const bool lookalike = std::any_of(rest.begin(), rest.end(), [](QChar c) {
            return c == u'I' || c == u'0' || c == u'1' || c == u'5';
        });
        if (suggestion.isEmpty() && lookalike)
            suggestion = capital_word_reading(w);
        if (suggestion.isEmpty() && is_accepted_word(lowercase_with_accents(w)))
            suggestion = lowercase_with_accents(w);
        if (suggestion.isEmpty() && !lookalike)
            suggestion = capital_word_reading(w);
        if (suggestion.isEmpty())
            continue;
        env.rows.add_error_row(nr_linha, position_format(pos), to_qstring(texts::inner_capital_message),
                               w, suggestion);
    }
}

} // namespace corvelo
