#include "analysis/detect_ocr.h"

#include "analysis/analysis_run.h"
#include "analysis/detect_word_lists.h"
#include "analysis/detector_texts.h"
#include "analysis/false_alarms.h"
#include "foundation/foundation_texts.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

namespace corvelo {

namespace {

QString txt(const char16_t *s)
{
    return QString::fromUtf16(s);
}

QChar at(const QString &s, qsizetype p)
{
    return (p >= 1 && p <= s.size()) ? s.at(p - 1) : QChar();
}

qsizetype find_from(const QString &text, const QString &sub, qsizetype from)
{
    if (from < 1)
        from = 1;
    const qsizetype i = text.indexOf(sub, from - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : i + 1;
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
    add_pattern_pair(pairs, txt(texts::ocr_dash_lookalike), QStringLiteral("-"));
    add_pattern_pair(pairs, QStringLiteral("--"), QStringLiteral("-"));
    add_pattern_pair(pairs, QStringLiteral(".:"), QStringLiteral(":"));
    add_pattern_pair(pairs, QStringLiteral(",:"), QStringLiteral(":"));
    add_pattern_pair(pairs, txt(texts::ocr_fifth_pattern), subtitle_texts::ellipsis_replacement);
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

// The characters of a text among those the patterns and marks are made of, so that a pattern
// whose characters are not all there is not searched for.
class CharsPresent {
public:
    explicit CharsPresent(const QString &text)
    {
        for (QChar c : text)
            if (c.unicode() < 256)
                latin1_[c.unicode()] = true;
    }
    // Characters above U+00FF are not kept: a pattern holding one is always searched.
    bool all_of(const QString &pattern) const
    {
        for (QChar c : pattern)
            if (c.unicode() < 256 && !latin1_[c.unicode()])
                return false;
        return true;
    }

private:
    bool latin1_[256] = {};
};

// Every " letter " of u for the letters of `letters`, letter by letter in their order and each
// from left to right, unless the context allows it. One walk of u finds them all.
// `cased` is u before lower-casing and blanking: a capital standing alone is a name ("plano B",
// "Apêndice C") and a letter of "p.e." an abbreviation; neither is reported.
void report_isolated_letters(ErrorRows &rows, const QString &u, const QString &cased,
                             const QString &letters, const QString &nr_linha,
                             const ContextTest &allowed_context)
{
    QVector<QVector<int>> hits(letters.size());
    for (qsizetype i = 1; i + 1 < u.size(); ++i) {
        if (u.at(i - 1) != u' ' || u.at(i + 1) != u' ')
            continue;
        const qsizetype k = letters.indexOf(u.at(i));
        if (k >= 0 && (cased.at(i).isUpper() || is_letter_of_dotted_abbreviation(cased, int(i + 1))))
            continue;
        if (k >= 0)
            hits[k].append(int(i)); // the leading blank stands at 1-based i in u
    }
    for (qsizetype k = 0; k < letters.size(); ++k) {
        const QString word(letters.at(k));
        for (int p : hits.at(k)) {
            // The letter stands at p + 1 in u and at p in the text.
            if (allowed_context && allowed_context(word, u, p + 1))
                continue;
            rows.add_error_row(nr_linha, position_format(p), txt(texts::isolated_letter_message),
                               word, QString());
        }
    }
}

// The word as OCR would have it back: after its first character a capital I, a zero, a one
// and a five are read as l, o, l and s, and the other capitals as small letters
// ("utiIizador" gives "utilizador", "EIa" gives "Ela").
QString ocr_reading(const QString &w)
{
    QString rest = w.mid(1);
    for (QChar &c : rest) {
        if (c == u'I' || c == u'1')
            c = u'l';
        else if (c == u'0')
            c = u'o';
        else if (c == u'5')
            c = u's';
    }
    return w.left(1) + lowercase_with_accents(rest);
}

// replace_all_ignore_case, skipped when the token is not there at all.
QString replace_token(const QString &text, const QString &token, const QString &replacement)
{
    if (!text.contains(token, Qt::CaseInsensitive))
        return text;
    return replace_all_ignore_case(text, token, replacement);
}

} // namespace

void detectar_OCR_erros(OcrDetectorEnv &env, const QString &linha_raw, const QString &nr_linha)
{
    QString text = linha_raw;
    text.replace(u'|', u' ');
    for (int n : {2, 3}) {
        const QString tag = QString::fromUtf16(texts::scan_tokens[n]);
        text = replace_token(text, tag, QString(tag.size(), QLatin1Char(' ')));
    }

    const CharsPresent present(text);
    for (const PatternPair &pair : ocr_pattern_pairs()) {
        if (pair.pattern.isEmpty() || !present.all_of(pair.pattern))
            continue;
        for (qsizetype p = find_from(text, pair.pattern, 1); p > 0;
             p = find_from(text, pair.pattern, p + 1))
            env.rows.add_error_row(nr_linha, position_format(int(p)), txt(texts::ocr_pair_message),
                                   pair.pattern, pair.suggestion);
    }

    text.replace(u':', u' ');

    const QStringList &marks = ocr_marks();
    const QString &ellipsis = subtitle_texts::ellipsis_replacement;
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
                                       txt(texts::ocr_mark_message), run, suggestion);
            }
            p = find_from(text, mark, r + 1);
        }
    }

    detect_repeated_double_quotes(env.rows, text, nr_linha);
    const ContextTest context =
        env.allowed_context ? env.allowed_context : detector_context_test(env.encoding_name);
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
        rows.add_error_row(nr_linha, position_format(int(p)), txt(texts::repeated_quotes_message),
                           linha.mid(p - 1, q - p), txt(texts::double_quote_suggestion));
        p = find_from(linha, two, q + 1);
    }
}

void detect_isolated_letters(ErrorRows &rows, const QString &linha, const QString &nr_linha,
                             const ContextTest &allowed_context)
{
    QString u = linha;
    u.replace(u',', u' ');
    const QString cased = QStringLiteral(" ") + u + QStringLiteral(" ");
    u = QStringLiteral(" ") + locale_lower_keep_length(u) + QStringLiteral(" ");
    // "d." is an abbreviation ("D. João"): "d" is looked for before the full stops go.
    report_isolated_letters(rows, u, cased, QStringLiteral("d"), nr_linha, allowed_context);
    u.replace(u'.', u' ');
    report_isolated_letters(rows, u, cased, QStringLiteral("bcfghijklmnpqrstuvwxyz"), nr_linha,
                            allowed_context);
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
    const QString original = blank_punctuation_for_scan(linha, false, env.encoding_name);
    QString t = original;
    const QString token = txt(texts::inner_capital_blank_token);
    t = replace_token(t, token, QString(token.size(), u' '));
    t.replace(u'\'', u' ');

    const qsizetype n = t.size();
    qsizetype start = 0; // 0-based start of the current word
    while (start <= n) {
        qsizetype end = t.indexOf(u' ', start);
        if (end < 0)
            end = n;
        const QString w = t.mid(start, end - start);
        const int pos = int(start + 1);
        start = end + 1;
        if (w.isEmpty())
            continue;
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
        // Names and codes: "McLaren", "IPv6".
        if (is_name_or_code(w))
            continue;
        QString suggestion = env.lookup_ocr_correction ? env.lookup_ocr_correction(w) : QString();
        if (suggestion.isEmpty()) {
            // The OCR reading when it makes a word, else the word in small letters.
            const QString reading = ocr_reading(w);
            suggestion = is_known_word(reading) ? reading : lowercase_with_accents(w);
        }
        env.rows.add_error_row(nr_linha, position_format(pos), txt(texts::inner_capital_message),
                               w, suggestion);
    }
}

} // namespace corvelo
