#pragma once

// Fixed texts of the layout, number, punctuation, OCR and accent detectors, of the
// "Outros Erros" post-pass and of the re-check of an edited subtitle.

namespace corvelo::texts {

// --- Layout, spacing, numbers, punctuation --------------------------------------------------

inline constexpr const char16_t *more_than_two_lines_message = u"Mais de 2 linhas";
inline constexpr const char16_t *spaces_between_numbers_message = u"Espaços entre números";
inline constexpr const char16_t *spaces_between_numbers_suggestion = u"Apagar Espaços Entre Nr";
inline constexpr const char16_t *blank_spaces_message = u"Espaços em branco";
inline constexpr const char16_t *blank_spaces_suggestion = u"Apagar Espaços";
inline constexpr const char16_t *double_apostrophe_message = u"Duas plicas em vez de aspas";
inline constexpr const char16_t *double_quote_suggestion = u"\"";
inline constexpr const char16_t *numbers_letters_message = u"Números misturados com letras";
// Words never reported as numbers mixed with letters (a word found inside one is exempt).
inline constexpr const char16_t *numbers_letters_exceptions[3] = {u"3d", u"mp3", u"4x4"};
// Endings of a measure ("10m", "5kg", "250g"), compared after lower-casing A to Z.
inline constexpr const char16_t *measure_endings[3] = {u"m", u"kg", u"g"};
// Left by web translators that return HTML: the entity of the apostrophe.
inline constexpr const char16_t *auto_translation_marker = u"&#39;";
inline constexpr const char16_t *auto_translation_message = u"Vestígio de tradução automática";
inline constexpr const char16_t *leading_comma_message = u"Legenda começa por vírgula";
inline constexpr const char16_t *space_before_mark_message = u"Espaço antes da pontuação";
inline constexpr const char16_t *repeated_percent_message = u"Sinal de percentagem repetido";
inline constexpr const char16_t *space_before_percent_message = u"Espaço antes do sinal de percentagem";

// --- OCR -------------------------------------------------------------------------------------

// Read by OCR in place of a hyphen.
inline constexpr const char16_t *ocr_dash_lookalike = u"_";
// Read by OCR in place of an ellipsis; its suggestion is the ellipsis text of a loaded subtitle.
inline constexpr const char16_t *ocr_fifth_pattern = u". . .";
// Blanked before capitals inside words are looked for: the MicroDVD italic token once its
// colon has been blanked ("{Y:i}Olá" would otherwise give the word "i}Olá").
inline constexpr const char16_t *inner_capital_blank_token = u"{y i}";
inline constexpr const char16_t *ocr_pair_message = u"Erro de OCR";
inline constexpr const char16_t *ocr_mark_message = u"Pontuação trocada (OCR)";
inline constexpr const char16_t *repeated_quotes_message = u"Aspas repetidas";
inline constexpr const char16_t *isolated_letter_message = u"Letra isolada";
inline constexpr const char16_t *inner_capital_message = u"Maiúscula no meio da palavra";

// --- Accents and the post-pass ------------------------------------------------------------

inline constexpr const char16_t *wrong_accent_message = u"Acento errado";
inline constexpr const char16_t *other_errors_message = u"Outros Erros";
inline constexpr const char16_t *hyphen_marker_message = u"Travessão duplo";

// The markers of the post-pass, in their search order.
inline constexpr const char16_t *other_error_markers[7] = {u"ü", u"û", u"¡", u"¿", u"ä", u"ö", u"…"};
// The deep markers ("Profundo"), appended in this order. 1 to 5 find an object pronoun written
// before its verb, 6 and 8 a missing or wrong tilde ("nao", "nâo"), 7 the Brazilian pronoun
// written without its accent, 9 "oe" without its tilde ("poe", "compoe"), 10 and 11 letters
// that Portuguese does not use.
inline constexpr const char16_t *deep_check_markers[11] = {
    u" me ", u" te ", u" se ", u" lhe ", u" nos ", u"ao", u"voce", u"âo", u"oe", u"ù", u"ñ",
};
inline constexpr int ao_deep_marker = 6;     // 1-based number among the deep markers
inline constexpr int ao_like_deep_marker = 8;
inline constexpr int oe_deep_marker = 9;

// The marker of "Tradução Auto" in the post-pass.
inline constexpr const char16_t *double_hyphen_marker = u"--";

// --- Re-check --------------------------------------------------------------------------------

// Rows with this message are found again as a plain substring, not as a whole word.
inline constexpr const char16_t *substring_relocation_message = ocr_pair_message;

} // namespace corvelo::texts
