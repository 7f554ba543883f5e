#pragma once

#include "analysis/error_rows.h"

#include "foundation/text_encoding.h"

#include <QString>

// Layout, spacing, number and punctuation detectors. Each looks at one subtitle text
// (`linha`, lines joined by "|") and reports through rows.add_error_row with the subtitle's
// padded number `nr_linha`; positions are 1-based in `linha`. No state between calls.

namespace corvelo {

// True for three or more lines; unless nr_linha is "0" (a question only) it also lists a
// "Mais de 2 linhas" row at position 0, without word or suggestion.
bool conta_nr_linhas_legenda(ErrorRows &rows, const QString &linha, const QString &nr_linha);
// A blank between number characters ("1 000", "10 -5").
void remover_espacos_entre_numeros(ErrorRows &rows, const QString &linha, const QString &nr_linha);
// Two or more blanks in a row.
void detectar_espacos_em_branco(ErrorRows &rows, const QString &linha, const QString &nr_linha);
// Two apostrophes (or grave or acute accents) typed for a double quotation mark. Returns the
// last error-log line as it stands at the end.
QString corrigir_apostrofes(ErrorRows &rows, const QString &linha, const QString &nr_linha);
// A word in which a digit touches a letter ("Tenh0", "1o", "h3"). encoding is the open
// subtitle's (it decides the blanking of "?"). full_log_search: the error log may hold rows of
// this subtitle before rows of others (replay mode), so the "already listed" test reads it all.
void procurar_numeros_misturados_com_letras(ErrorRows &rows, const QString &linha,
                                            const QString &nr_linha, TextEncoding encoding,
                                            bool full_log_search = true);
// The automatic-translation trace, then the leading comma.
void detect_auto_translation_artifacts(ErrorRows &rows, const QString &linha, const QString &nr_linha);
// " ." and " ," not right after a "-".
void detectar_pontos_finais(ErrorRows &rows, const QString &linha, const QString &nr_linha);
// Runs of two or more "%", then " %".
void detectar_percentagens(ErrorRows &rows, const QString &linha, const QString &nr_linha);

// The text without the characters 0 to 9.
QString remove_digits(const QString &text);
// The suggestion in the letter case of the error word: all capitals for a word without small
// letters, a capital first letter for a capitalised word ("CASA"/"casa" gives "CASA").
QString match_suggestion_case(const QString &error_word, const QString &suggestion);

// error_already_listed, reading only the tail of the log that belongs to this subtitle when
// the log is in subtitle order (every run but a replay); the same answer, without a walk of
// the whole log for every finding.
bool error_already_listed_here(const ErrorRows &rows, const QString &linha, const QString &posicao,
                               const QString &palavra, bool full_log_search);

} // namespace corvelo
