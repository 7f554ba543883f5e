#include "analysis/detect_layout.h"

#include "analysis/analysis_run.h"
#include "analysis/detect_readings.h"
#include "analysis/detect_word_lists.h"
#include "analysis/detector_texts.h"
#include "analysis/false_alarms.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

#include <algorithm>

namespace corvelo {

namespace {

QString txt(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The character at a 1-based position, or a null character outside the text.
QChar at(const QString &s, qsizetype p)
{
    return (p >= 1 && p <= s.size()) ? s.at(p - 1) : QChar();
}

bool is_digit_char(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A number as written in a text: digits, with "," and "." between them ("2,5", "1.000").
bool is_number_text(const QString &s)
{
    if (s.isEmpty() || !is_digit_char(s.front()) || !is_digit_char(s.back()))
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return is_digit_char(c) || c == u',' || c == u'.'; });
}

// A measure: a number and one of the measure endings, "m" and "g" also with a metric prefix
// ("10m", "5kg", "2,5km", "3mg"). "c0m" is none: what stands before the unit is no number.
bool is_measure(const QString &w_ascii_lower)
{
    for (const char16_t *e : texts::measure_endings) {
        const QString ending = QString::fromUtf16(e);
        if (!w_ascii_lower.endsWith(ending))
            continue;
        const QString before = w_ascii_lower.chopped(ending.size());
        if (is_number_text(before))
            return true;
        if (ending.size() == 1 && before.size() > 1 && QStringLiteral("kcdm").contains(before.back())
            && is_number_text(before.chopped(1)))
            return true;
    }
    return false;
}

// 1-based position of the first occurrence at or after `from`, 0 when none.
qsizetype find_from(const QString &text, const QString &sub, qsizetype from)
{
    if (from < 1)
        from = 1;
    const qsizetype i = text.indexOf(sub, from - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : i + 1;
}

// Locale lower case, one character for one.

QString remove_h(const QString &s)
{
    QString r = s;
    r.remove(u'h');
    return r;
}

// Each occurrence of the pattern, not right after "-", with this message and suggestion.
void report_not_after_hyphen(ErrorRows &rows, const QString &pattern, const QString &message,
                             const QString &suggestion, const QString &linha,
                             const QString &nr_linha)
{
    for (qsizetype p = find_from(linha, pattern, 1); p > 0; p = find_from(linha, pattern, p + 1)) {
        if (at(linha, p - 1) == u'-')
            continue;
        rows.add_error_row(nr_linha, position_format(int(p)), message, pattern, suggestion);
    }
}

// The word at the 1-based position comes right after an option of a command and a blank:
// "-t", "--format".
bool follows_command_option(const QString &text, int position)
{
    qsizetype e = position - 1; // 1-based end of what comes before
    if (at(text, e) != u' ')
        return false;
    while (e >= 1 && at(text, e) == u' ')
        --e;
    qsizetype b = e;
    while (b >= 1 && (at(text, b).isLetter() || at(text, b) == u'-'))
        --b;
    const QString option = text.mid(b, e - b);
    if (at(text, b).isLetterOrNumber() || !option.startsWith(u'-'))
        return false;
    const qsizetype dashes = option.startsWith(QLatin1String("--")) ? 2 : 1;
    return option.size() > dashes && option.at(dashes).isLetter() && !option.endsWith(u'-');
}

} // namespace

bool conta_nr_linhas_legenda(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    if (linha.count(u'|') < 2)
        return false;
    if (nr_linha != QLatin1String("0"))
        rows.add_error_row(nr_linha, position_format(0), txt(texts::more_than_two_lines_message),
                           QString(), QString());
    return true;
}

void remover_espacos_entre_numeros(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    const qsizetype n = linha.size();
    for (qsizetype i = 1; i <= n - 2; ++i) {
        const QChar a = at(linha, i);
        if (!(is_digit_char(a) || a == u'/'))
            continue;
        if (at(linha, i + 1) != u' ')
            continue;
        const QChar c = at(linha, i + 2);
        const bool after = is_digit_char(c) || c == u',' || c == u'.' || c == u'/' || c == u':'
            || (c == u'-' && is_digit_char(at(linha, i + 3)));
        if (after && !blank_separates_thousands_or_time(linha, int(i + 1)))
            rows.add_error_row(nr_linha, position_format(int(i + 1)),
                               txt(texts::spaces_between_numbers_message), QStringLiteral(" "),
                               txt(texts::spaces_between_numbers_suggestion));
    }
}

void detectar_espacos_em_branco(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    const qsizetype n = linha.size();
    const QString two = QStringLiteral("  ");
    qsizetype s = 1;
    while (true) {
        const qsizetype p = find_from(linha, two, s);
        if (p == 0)
            return;
        qsizetype q = p;
        while (q <= n && at(linha, q) == u' ')
            ++q;
        const QChar c = at(linha, q); // null when the run ends the text
        const qsizetype run = q - p;
        if (c == u'!' || c == u',' || c == u'.' || c == u'?') {
            rows.add_error_row(nr_linha, position_format(int(p)), txt(texts::blank_spaces_message),
                               QString(run, u' '), txt(texts::blank_spaces_suggestion));
            // Go on right after the mark: a run that begins behind it ("Sim .  Não") counts too.
            s = q + 1;
        } else if (run == 2 && (q == n + 1 || q == n)) {
            rows.add_error_row(nr_linha, position_format(int(p)), txt(texts::blank_spaces_message),
                               QString(run, u' '), txt(texts::blank_spaces_suggestion));
            s = q + 2;
        } else {
            rows.add_error_row(nr_linha, position_format(int(p + 1)),
                               txt(texts::blank_spaces_message), QString(run - 1, u' '),
                               txt(texts::blank_spaces_suggestion));
            s = q + 1;
        }
    }
}

QString corrigir_apostrofes(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    QString copy = linha;
    for (QChar &c : copy)
        if (c == u'`' || c == u'\u00B4')
            c = u'\'';
    const QString two = QStringLiteral("''");
    for (qsizetype p = find_from(copy, two, 1); p > 0; p = find_from(copy, two, p + 2))
        rows.add_error_row(nr_linha, position_format(int(p)), txt(texts::double_apostrophe_message),
                           linha.mid(p - 1, 2), txt(texts::double_quote_suggestion));
    return rows.last_error_log_line;
}

bool error_already_listed_here(const ErrorRows &rows, const QString &linha, const QString &posicao,
                               const QString &palavra, bool full_log_search)
{
    if (full_log_search)
        return rows.error_already_listed(linha, posicao, palavra);
    if (palavra.isEmpty())
        return false;
    // Every line of this subtitle stands at the end of the log, after those of the subtitles
    // before it: the first line of this place is the last one met walking back.
    const QString subtitle_prefix = QString::fromUtf16(log_line_marker) + linha
        + QString::fromUtf16(log_position_marker);
    const QString place_prefix = error_log_prefix(linha, posicao);
    const QString *first = nullptr;
    for (qsizetype i = rows.error_log.size() - 1; i >= 0; --i) {
        const QString &line = rows.error_log.at(i);
        if (!line.startsWith(subtitle_prefix))
            break;
        if (line.startsWith(place_prefix))
            first = &line;
    }
    return first && first->indexOf(palavra, 0, Qt::CaseSensitive) >= 0;
}

void procurar_numeros_misturados_com_letras(ErrorRows &rows, const QString &linha,
                                            const QString &nr_linha, TextEncoding encoding,
                                            bool full_log_search)
{
    // Blanking makes no digit, so a text without one has nothing to find.
    if (std::none_of(linha.begin(), linha.end(), is_digit_char))
        return;
    const QString t = blank_punctuation_for_scan(linha, true, encoding);
    QStringList found;
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        for (qsizetype a = t.indexOf(QChar(d)) + 1; a > 0; a = t.indexOf(QChar(d), a) + 1) {
            const QChar b = at(t, a - 1);
            const QChar f = at(t, a + 1);
            const bool touches = (!b.isNull() && is_letter_or_colon(QString(b)))
                || (!f.isNull() && is_letter_or_colon(QString(f)));
            if (!touches || b == u':' || f == u',' || f == u'.' || f == u':')
                continue;
            word_at_position(t, int(a), found);
            const QString w = found.value(0);
            const int s = found.value(1).toInt();
            if (w.isEmpty())
                continue;
            // Names and codes: "R2-D2", "IPv6", "MP3".
            if (is_name_or_code(w))
                continue;
            QString sug;
            const QString w_ascii_lower = lowercase_a_to_z(w);
            const QString w_lower = locale_lower_keep_length(w);
            if (w_ascii_lower.contains(u'o')) {
                bool other_letter = false;
                for (QChar c : w)
                    if (is_letter_or_colon(QString(c)) && c != u'o' && c != u'O')
                        other_letter = true;
                if (!other_letter) {
                    sug = w;
                    sug.replace(u'o', u'0').replace(u'O', u'0');
                }
            } else if (w.contains(u'0')) {
                bool other_digit = false;
                for (QChar c : w)
                    if (c >= u'1' && c <= u'9')
                        other_digit = true;
                if (!other_digit) {
                    sug = w;
                    sug.replace(u'0', u'o');
                }
            }
            if (w_lower.contains(u'h') && is_all_digits(remove_h(w_lower))) {
                sug = w_lower;
                sug.replace(u'h', u':');
            }
            // A time ("10h") or a measure ("10m", "5kg", "250g").
            if (w.endsWith(u'h') && is_all_digits(remove_h(w_lower)))
                continue;
            if (is_measure(w_ascii_lower))
                continue;
            if (w_lower.contains(u'3')) {
                QString rest = w;
                rest.replace(u'3', u' ');
                bool other_digit = false;
                for (QChar c : rest)
                    if (is_digit_char(c))
                        other_digit = true;
                if (!other_digit) {
                    QString e = w_lower;
                    e.replace(u'3', u'e');
                    // In the letter case of the word as a whole: "TR3S" gives "TRES".
                    sug = match_suggestion_case(w, e);
                }
            }
            // Digits read for letters give the word that a reading makes, letters read for
            // digits the number; the rule's own guess only when it is a word. A time keeps
            // its own suggestion.
            const bool time = w_lower.contains(u'h') && is_all_digits(remove_h(w_lower));
            if (!time) {
                const QString as_word = digit_word_reading(w);
                const QString as_number = as_word.isEmpty() ? digit_number_reading(w) : QString();
                if (!as_word.isEmpty())
                    sug = as_word;
                else if (!as_number.isEmpty())
                    sug = as_number;
                else
                    sug.clear(); // the rule's guess ("0r0" gives "oro") is no reading
                // No reading: a code ("eth1", "MD5sum"), the argument of a command's option
                // ("od -t x1") or a token the text uses again.
                if (sug.isEmpty()
                    && (is_letter_digit_code(w) || follows_command_option(linha, s)
                        || (rows.subtitle_texts
                            && token_stands_elsewhere(*rows.subtitle_texts, nr_linha.toInt() - 1, w,
                                                   rows.index_of_texts()))))
                    continue;
            }
            sug.replace(QStringLiteral("//"), QStringLiteral("%"));
            sug.replace(QStringLiteral("%%"), QStringLiteral("%"));
            QString as_time = w;
            as_time.replace(u'h', u':').replace(u'H', u':');
            if (as_time == sug)
                continue;
            bool exception = false;
            for (const char16_t *e : texts::numbers_letters_exceptions)
                if (txt(e).contains(w_lower))
                    exception = true;
            if (exception)
                continue;
            const QString pos = position_format(s);
            if (error_already_listed_here(rows, nr_linha, pos, w, full_log_search))
                continue;
            rows.add_error_row(nr_linha, pos, txt(texts::numbers_letters_message), w, sug);
        }
    }
}

void detect_pattern_not_after_hyphen(ErrorRows &rows, const QString &pattern,
                                     const QString &suggestion, const QString &linha,
                                     const QString &nr_linha)
{
    if (pattern.isEmpty())
        return;
    report_not_after_hyphen(rows, pattern, txt(texts::auto_translation_message), suggestion, linha,
                            nr_linha);
}

void detect_leading_comma(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    if (linha.startsWith(u','))
        rows.add_error_row(nr_linha, position_format(1), txt(texts::leading_comma_message),
                           QStringLiteral(","), QString());
}

void detect_auto_translation_artifacts(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    detect_pattern_not_after_hyphen(rows, txt(texts::auto_translation_marker), QString(), linha,
                                    nr_linha);
    detect_leading_comma(rows, linha, nr_linha);
}

namespace {

// The " ..." at the 1-based position stands alone after a full stop, a question or
// exclamation mark or a closing bracket.
bool omission_after_stop(const QString &linha, qsizetype p)
{
    if (at(linha, p + 4) != u' ' && p + 4 <= linha.size())
        return false;
    qsizetype b = p - 1;
    while (b >= 1 && at(linha, b) == u' ')
        --b;
    return b >= 1 && QStringLiteral(".!?)]»\"").contains(at(linha, b));
}

} // namespace

void detectar_pontos_finais(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    const QString message = txt(texts::space_before_mark_message);
    // The " ..." that ends an open list is no blank before a full stop, nor the blank before
    // a file extension or a name that begins with a point (" .deb", " .NET"), nor the one
    // before an ellipsis that opens a phrase (" ...depois de") or stands for what a quote or
    // a bracket leaves out ("\"sudo aptitude ...\"", "[...]"), nor a "..." alone after the end
    // of a sentence or a bracket, for what the text leaves out ("(ver acima). ... depois").
    for (qsizetype p = find_from(linha, QStringLiteral(" ."), 1); p > 0; p = find_from(linha, QStringLiteral(" ."), p + 1))
        if (at(linha, p - 1) != u'-' && !blank_begins_open_list_ellipsis(linha, int(p))
            && !at(linha, p + 2).isLetterOrNumber()
            && !(linha.mid(p, 3) == QLatin1String("...")
                 && (at(linha, p + 4).isLetter() || QStringLiteral("\")]»").contains(at(linha, p + 4))
                     || omission_after_stop(linha, p))))
            rows.add_error_row(nr_linha, position_format(int(p)), message, QStringLiteral(" ."), QStringLiteral("."));
    report_not_after_hyphen(rows, QStringLiteral(" ,"), message, QStringLiteral(","), linha, nr_linha);
}

void detectar_percentagens(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    const qsizetype n = linha.size();
    const QString two = QStringLiteral("%%");
    qsizetype p = find_from(linha, two, 1);
    while (p > 0) {
        qsizetype q = p;
        while (q <= n && at(linha, q) == u'%')
            ++q;
        rows.add_error_row(nr_linha, position_format(int(p)), txt(texts::repeated_percent_message),
                           linha.mid(p - 1, q - p), QStringLiteral("%"));
        p = find_from(linha, two, q + 1);
    }
    detectar_percentagens2(rows, linha, nr_linha);
}

void detectar_percentagens2(ErrorRows &rows, const QString &linha, const QString &nr_linha)
{
    const QString pattern = QStringLiteral(" %");
    // A "%" that touches a word is no percent sign (":%retab", "%PATH%").
    for (qsizetype p = find_from(linha, pattern, 1); p > 0; p = find_from(linha, pattern, p + 1))
        if (!at(linha, p + 2).isLetter())
            rows.add_error_row(nr_linha, position_format(int(p)),
                               txt(texts::space_before_percent_message), pattern, QStringLiteral("%"));
}

QString remove_digits(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (!is_digit_char(c))
            r.append(c);
    return r;
}

QString match_suggestion_case(const QString &error_word, const QString &suggestion)
{
    const QString &w = error_word;
    QString r = suggestion;
    auto first_upper = [](QString s) {
        if (!s.isEmpty())
            s[0] = s.at(0).toUpper();
        return s;
    };
    if (w == w.toUpper())
        r = suggestion.toUpper();
    else if (!w.isEmpty() && w.at(0) == w.at(0).toUpper())
        r = first_upper(suggestion);
    const int lo = count_lowercase_letters(w);
    const int up = count_uppercase_letters(w);
    if (up >= lo) {
        if (lo >= 1 && up >= 3)
            r = r.toUpper();
        else if (w.startsWith(u'l'))
            r = first_upper(r);
    }
    return r;
}

} // namespace corvelo
