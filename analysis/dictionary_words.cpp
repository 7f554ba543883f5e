#include "analysis/dictionary_words.h"

namespace corvelo {

namespace {

bool is_apostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

bool is_ascii_letter_or_digit(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The marks a token loses in front.
bool is_leading_mark(QChar c)
{
    return c == u'-' || c == u'º' || c == u'/' || is_apostrophe(c);
}

} // namespace

bool is_word_mark(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u > u' ' && u < 0x7F && u != u'-' && u != u'\'' && !is_ascii_letter_or_digit(u);
    if (u == 0x200B || u == 0xFEFF) // the spaces of no width
        return true;
    switch (c.category()) {
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Other:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Punctuation_Dash:
        return u != 0x2019 && u != 0x2010 && u != 0x2011;
    case QChar::Symbol_Modifier:
        return u != 0x00B4; // typed for an apostrophe ("d´água"): the word is judged as it stands
    default:
        return false;
    }
}

bool has_word_mark(QStringView text)
{
    for (QChar c : text)
        if (is_word_mark(c))
            return true;
    return false;
}

QString word_of_token(const QString &token, int &position)
{
    qsizetype b = 0, e = token.size();
    while (b < e && is_leading_mark(token.at(b)))
        ++b;
    while (e > b && is_apostrophe(token.at(e - 1)))
        --e;
    position += int(b);
    return b == 0 && e == token.size() ? token : token.mid(b, e - b);
}

QVector<MarkedWord> words_between_marks(const QString &word, int position)
{
    QVector<MarkedWord> out;
    const qsizetype n = word.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && is_word_mark(word.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < n && !is_word_mark(word.at(i)))
            ++i;
        qsizetype b = start, e = i;
        while (b < e && is_leading_mark(word.at(b)))
            ++b;
        // Before a mark a hyphen is part of it ("->").
        while (e > b && (is_apostrophe(word.at(e - 1)) || (i < n && word.at(e - 1) == u'-')))
            --e;
        if (b < e)
            out.append({word.mid(b, e - b), position + int(b)});
    }
    return out;
}

bool is_word_digit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == 0xB2 || u == 0xB3 || u == 0xB9 || (u >= 0xBC && u <= 0xBE)
           || (u >= 0x2150 && u <= 0x215F);
}

bool has_word_digit(QStringView text)
{
    for (QChar c : text)
        if (is_word_digit(c))
            return true;
    return false;
}

namespace {

// A hyphen that touches a digit joins a number to a word ("covid-19", "64-bit", "koi8-r");
// the other hyphens are a compound's.
bool is_number_hyphen(const QString &word, qsizetype i)
{
    return word.at(i) == u'-'
           && ((i > 0 && is_word_digit(word.at(i - 1))) || (i + 1 < word.size() && is_word_digit(word.at(i + 1))));
}

// The piece of `word` from `begin` to `end` with its "0" and "1" read as letters: "0" as "o",
// "1" as "l", or as "i" in front ("1sso").
QString read_as_letters(const QString &word, qsizetype begin, qsizetype first_letter, qsizetype end, bool front_i)
{
    QString s = word.mid(begin, end - begin);
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.at(i) == u'0')
            s[i] = u'o';
        else if (s.at(i) == u'1')
            s[i] = front_i && begin + i < first_letter ? u'i' : u'l';
    return s;
}

} // namespace

NumberedWord letters_beside_numbers(const QString &word)
{
    NumberedWord r;
    const qsizetype n = word.size();
    for (qsizetype begin = 0; begin < n;) {
        qsizetype end = begin;
        while (end < n && !is_number_hyphen(word, end))
            ++end;
        const bool beside_number = begin > 0 || end < n;
        // The digits in front and behind, then the letters between them.
        qsizetype b = begin, e = end;
        while (b < e && is_word_digit(word.at(b)))
            ++b;
        while (e > b && is_word_digit(word.at(e - 1)))
            --e;
        const qsizetype lead = b - begin, trail = end - e;
        const qsizetype first_letter = b;
        while (b < e && (word.at(b) == u'-' || is_apostrophe(word.at(b))))
            ++b;
        while (e > b && (word.at(e - 1) == u'-' || is_apostrophe(word.at(e - 1))))
            --e;
        const qsizetype piece_begin = begin, piece_end = end;
        begin = end + 1;
        if (b == e)
            continue;
        const QString letters = word.mid(b, e - b);
        if (has_word_digit(letters)) {
            r.whole = true;
            return r;
        }
        if (lead + trail == 0 && !beside_number) {
            r.letters.append({letters, int(b)});
            continue;
        }
        if (letters.size() == 1 && (QStringView(u"lIOo").contains(letters.at(0)) || (letters == u"a" && lead > 0))) {
            // "l0", "1O", "O1", "I0" read as numbers; "1a" is "1.ª" written with a letter.
            r.whole = true;
            return r;
        }
        // "ma1" for "mal", "sol0" for "solo", "1sso" for "isso", "n0" for "no", "0s" for "os".
        bool zero_one = lead + trail > 0;
        for (qsizetype i = piece_begin; i < piece_end && zero_one; ++i)
            if (is_word_digit(word.at(i)))
                zero_one = word.at(i) == u'0' || word.at(i) == u'1';
        if (zero_one) {
            r.read_as_letters << read_as_letters(word, piece_begin, first_letter, piece_end, false);
            if (lead > 0)
                r.read_as_letters << read_as_letters(word, piece_begin, first_letter, piece_end, true);
        }
        // A letter standing alone with a number ("A4", "F12", "3D") is no word to spell.
        if (letters.size() > 1)
            r.letters.append({letters, int(b)});
    }
    return r;
}

namespace {

// A run of the stored text between blanks that is a web or e-mail address or a file path.
bool is_address(QStringView run)
{
    if (run.contains(u"://") || run.contains(u":\\"))
        return true;
    qsizetype b = 0;
    while (b < run.size() && QStringView(u"([{<\"'«").contains(run.at(b)))
        ++b;
    const QStringView r = run.mid(b);
    if (r.startsWith(u"www.", Qt::CaseInsensitive))
        return true;
    const qsizetype at = r.indexOf(u'@');
    if (at > 0 && at + 1 < r.size() && r.at(at - 1).isLetterOrNumber() && r.at(at + 1).isLetterOrNumber()
        && r.indexOf(u'.', at) > 0)
        return true;
    // "/usr/share", "~/.config/x": a path of two names at least ("/itálico/" is none).
    if (!(r.startsWith(u'/') || r.startsWith(u"~/")))
        return false;
    for (qsizetype i = r.indexOf(u'/') + 1; i + 1 < r.size(); ++i)
        if (r.at(i) == u'/' && r.at(i - 1) != u'/' && (r.at(i + 1).isLetterOrNumber() || r.at(i + 1) == u'.'))
            return true;
    return false;
}

} // namespace

QVector<TextSpan> address_spans(const QString &raw_text)
{
    QVector<TextSpan> spans;
    const qsizetype n = raw_text.size();
    const QChar *p = raw_text.constData();
    for (qsizetype b = 0; b < n;) {
        // Every address holds "/", "@", "\\" or "www.".
        bool may_be = false;
        qsizetype e = b;
        for (; e < n && p[e] != u' ' && p[e] != u'|' && p[e] != u'\t'; ++e)
            may_be = may_be || p[e] == u'/' || p[e] == u'@' || p[e] == u'\\' || p[e] == u'w' || p[e] == u'W';
        if (may_be && is_address(QStringView(raw_text).mid(b, e - b)))
            spans.append({int(b), int(e)});
        b = e + 1;
    }
    return spans;
}

bool in_spans(const QVector<TextSpan> &spans, qsizetype &next, int position)
{
    while (next < spans.size() && spans[next].end < position)
        ++next;
    return next < spans.size() && spans[next].begin < position;
}

} // namespace corvelo
