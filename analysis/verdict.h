#pragma once

// The verdict of a run, the counting of its two message kinds, and the captions that end it.

#include <QSet>
#include <QString>

namespace corvelo {

enum class VerdictColour { Blue, Red }; // clBlue, clRed

struct Verdict {
    QString text; // "Resultado: " + one of the five verdict texts (or the dictionary load text)
    VerdictColour colour = VerdictColour::Blue;
};

// The distinct words of the two counted kinds (contar_palavras) and the match counter M.
struct VerdictCounts {
    int a = 0;     // verdict_count_a: under other_language_message
    int b = 0;     // verdict_count_b: under brazilian_words_message
    int matches = 0; // M: every database match, dropped ones included
    QSet<QString> counted_words; // one kind per word: the first it turns up with

    // contar_palavras: `message` in its reported form.
    void contar_palavras(const QString &palavra, const QString &message);
};

// The verdict of a database-mode run.
Verdict verdict_for(int a, int b, int matches);
inline Verdict verdict_for(const VerdictCounts &c) { return verdict_for(c.a, c.b, c.matches); }

// A message as reported with a match: one blank appended unless it already ends in ": ".
QString reported_message(const QString &msg);

// The first exception test of a database match: the place reads as the suggestion with only
// its first letter capitalised (A to Z).
bool only_initial_capital_differs(const QString &matched, const QString &suggestion);

// value + " " + unit: milliseconds below one second, else whole seconds rounded half to even.
QString format_elapsed_time(qint64 milliseconds);

// The caption that ends a run: caption + count and elapsed time.
QString final_result_caption(const QString &verdict_caption, int row_count, qint64 elapsed_ms);

} // namespace corvelo
