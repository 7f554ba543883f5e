#pragma once

#include "analysis/detect_context.h"
#include "analysis/error_rows.h"

#include <QString>
#include <QStringList>
#include <functional>

// OCR detectors: character sequences read for a hyphen, a colon or an ellipsis, doubled and
// foreign punctuation marks, runs of double quotation marks, letters standing alone and
// capitals inside words. Positions are 1-based in the prepared text, which keeps the
// positions of the subtitle text.

namespace corvelo {

// The correction of an OCR error word (the database's OCR pairs), or an empty text.
using OcrCorrection = std::function<QString(const QString &word)>;

struct OcrDetectorEnv {
    ErrorRows &rows;
    OcrCorrection lookup_ocr_correction; // empty: no OCR pairs
    TextEncoding encoding = TextEncoding::None; // the open subtitle's
    ContextTest allowed_context;         // empty: detector_context_test(encoding)
};

// Every OCR detector on one subtitle text (tags blanked as the options say).
void detectar_OCR_erros(OcrDetectorEnv &env, const QString &linha_raw, const QString &nr_linha);

// Called by detectar_OCR_erros with its prepared text; public for the tests.
void detect_repeated_double_quotes(ErrorRows &rows, const QString &linha, const QString &nr_linha);
void detect_isolated_letters(ErrorRows &rows, const QString &linha, const QString &nr_linha,
                             const ContextTest &allowed_context);
void detectar_letras_maiusculas_meio(OcrDetectorEnv &env, const QString &linha,
                                     const QString &nr_linha);

// The small letters that the lone-letter search reports ("a", "e" and "o" alone are words):
// "d" first, looked for before the full stops are blanked, then the others.
inline constexpr char16_t lone_letters_before_stops[] = u"d";
inline constexpr char16_t lone_letters_after_stops[] = u"bcfghijklmnpqrstuvwxyz";
// Bit k for each small letter "a" + k of the text.
constexpr quint32 small_letter_bits(const char16_t *letters)
{
    quint32 bits = 0;
    for (; *letters; ++letters)
        bits |= 1u << (*letters - u'a');
    return bits;
}
inline constexpr quint32 reported_lone_letters =
    small_letter_bits(lone_letters_before_stops) | small_letter_bits(lone_letters_after_stops);

// Bit k, for the letters of `letters` (bit k for "a" + k): the small letter "a" + k is used as
// a symbol somewhere in the texts, alone in brackets ("ln(x)", "(x, y)") or alone where the
// words around it make it one. One walk of the texts; SubtitleIndex keeps it for a run, for
// the reported lone letters. The texts first .. end-1 alone (end -1: to the last), their
// neighbours read as in the whole walk.
quint32 symbol_letters_in_texts(const QStringList &texts, qsizetype first = 0, qsizetype end = -1,
                                quint32 letters = small_letter_bits(u"abcdefghijklmnopqrstuvwxyz"));

} // namespace corvelo
