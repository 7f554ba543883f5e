#pragma once

// Small text helpers shared by the two halves of the false-alarm tests (false_alarms.cpp:
// names, codes and punctuation; match_exceptions.cpp: database matches that are no fault).

#include <QString>
#include <QVector>

namespace corvelo::false_alarm_text {

inline bool ascii_upper(QChar c) { return c >= u'A' && c <= u'Z'; }

// The character at a 1-based position, or a null character outside the text.
inline QChar at(const QString &s, qsizetype p)
{
    return (p >= 1 && p <= s.size()) ? s.at(p - 1) : QChar();
}

struct TextWord {
    qsizetype begin; // 0-based
    qsizetype end;   // exclusive
};

// The runs of letters and digits of the text.
inline QVector<TextWord> text_words(const QString &text)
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

} // namespace corvelo::false_alarm_text
