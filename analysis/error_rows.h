#pragma once

#include "analysis/error_row.h"

#include <QStringList>
#include <QVector>
#include <functional>

namespace corvelo {

class SubtitleIndex;

// The four separators of an error-log line. None holds a digit, so the prefix that
// error_already_listed looks for cannot run from one field into the next.
inline constexpr const char16_t *log_line_marker = u"«L»";
inline constexpr const char16_t *log_position_marker = u"«P»";
inline constexpr const char16_t *log_message_marker = u"«M»";
inline constexpr const char16_t *log_suggestion_marker = u"«S»";

// Digits of every position text.
inline constexpr int position_width = 5;

// The text form of one listed row: line, position and message between their markers, then,
// when there is a word, the word, the suggestion marker and the suggestion.
QString error_log_line(const Tlinhas_erro &row);
// The start shared by every log line of one place (up to and with the message marker).
QString error_log_prefix(const QString &linha, const QString &posicao);

// The rows of the error list and the error log. Every finding of every detector goes through
// add_error_row. The window mirrors `rows` in lvErros; quiet mode and tests read them here.
class ErrorRows {
public:
    // Read by add_error_row's drop rules (not owned; may be null for "none").
    const QStringList *subtitle_texts = nullptr;
    const QStringList *ignored_words = nullptr;
    // What the detectors ask of the whole subtitle, found once for a run (not owned; set by
    // the run while it lasts; null: worked out from subtitle_texts each time).
    const SubtitleIndex *subtitle_index = nullptr;
    // subtitle_index when it indexes *subtitle_texts, else null.
    const SubtitleIndex *index_of_texts() const;
    // The subtitle's ignored errors: (linha, posicao, palavra_erro) -> ignored here.
    std::function<bool(const QString &, const QString &, const QString &)> is_ignored_error;
    // Called for every listed row, after it was appended to `rows` (the window appends it to
    // lvErros; from the worker this is a blocking call into the main thread).
    std::function<void(const Tlinhas_erro &)> row_listed;

    QVector<Tlinhas_erro> rows;
    QStringList error_log;
    QString last_error_log_line;
    // The subtitle texts the rows were found in: set when a run starts, brought up to date by
    // the re-check. A subtitle whose text still reads so keeps its rows as they are.
    QStringList texts_searched;

    // Lists the finding, or drops it when its word is ignored, its place is ignored, or the
    // text at its place already reads as the suggestion. Returns whether it was listed.
    bool add_error_row(const QString &linha, const QString &posicao, const QString &mensagem,
                       const QString &palavra_erro, const QString &sugestao);
    // No rows, with the same drop rules and index (and no row_listed): where a worker thread
    // lists the findings of a range of subtitles, later joined with append_listed.
    ErrorRows with_drop_rules() const;
    // The rows first .. end-1 of `from` (listed there by add_error_row) listed here after the
    // others, with their log lines, each through row_listed.
    void append_listed(const ErrorRows &from, qsizetype first, qsizetype end);
    // add_error_row's drop rules alone: the finding would not be listed.
    bool drops_finding(const QString &linha, const QString &posicao, const QString &palavra_erro,
                       const QString &sugestao) const;
    // Some log line of this line and position holds `palavra` after its prefix.
    bool error_already_listed(const QString &linha, const QString &posicao,
                              const QString &palavra) const;
    // Sort by line and position (stable), then merge the rows of one place. The window
    // refills lvErros from `rows` afterwards.
    void tratar_lista_erros();
    // Stable sort of `rows` by lvErrosCompare.
    void sort_rows();
    // Merges neighbouring rows of one place (after sort_rows).
    void TratarSugestoes();
    // Empties the rows, the log, the last log line and the texts searched.
    void clear();
    // After the subtitles numbered in `deleted` (1-based) left the subtitle list: their rows
    // and log lines go, later ones move down by the number of deleted subtitles before them,
    // and every line number is written again to the width of the new count.
    void remove_subtitles(const QList<int> &deleted, const QString &new_count_text);
};

// The number a subtitle has after the subtitles in `deleted` (1-based) were removed; 0 when
// it is one of them.
int number_after_deletion(int number, const QList<int> &deleted);

// -1, 0 or 1: the order of two rows by their line text and position text read together as
// one decimal number.
int lvErrosCompare(const Tlinhas_erro &item1, const Tlinhas_erro &item2);

// The one pattern of every position text: zero-padded, fixed width.
QString position_format(int position);
// A subtitle number padded with "0" to the width of subtitle_count_text.
QString line_number_text(int number, const QString &subtitle_count_text);

} // namespace corvelo
