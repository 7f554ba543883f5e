#pragma once

// Fixed texts of the layout, number, punctuation, OCR and accent detectors, of the
// "Outros Erros" post-pass and of the re-check of an edited subtitle.

namespace corvelo::texts {

// --- Layout, spacing, numbers, punctuation --------------------------------------------------

inline constexpr const char *more_than_two_lines_message = "Mais de 2 linhas";
inline constexpr const char *spaces_between_numbers_message = "Espaços entre números";
inline constexpr const char *spaces_between_numbers_suggestion = "Apagar Espaços Entre Nr";
inline constexpr const char *blank_spaces_message = "Espaços em branco";
inline constexpr const char *blank_spaces_suggestion = "Apagar Espaços";
inline constexpr const char *double_apostrophe_message = "Duas plicas em vez de aspas";
inline constexpr const char *double_quote_suggestion = "\"";
inline constexpr const char *numbers_letters_message = "Números misturados com letras";
// Words never reported as numbers mixed with letters (a word found inside one is exempt).
inline constexpr const char *numbers_letters_exceptions[3] = {"3d", "mp3", "4x4"};
// Endings of a measure ("10m", "5kg", "250g"), compared after lower-casing A to Z.
inline constexpr const char *measure_endings[3] = {"m", "kg", "g"};
// Left by web translators that return HTML: the entity of the apostrophe.
inline constexpr const char *auto_translation_marker = "&#39;";
inline constexpr const char *auto_translation_message = "Vestígio de tradução automática";
inline constexpr const char *leading_comma_message = "Legenda começa por vírgula";
inline constexpr const char *space_before_mark_message = "Espaço antes da pontuação";
inline constexpr const char *repeated_percent_message = "Sinal de percentagem repetido";
inline constexpr const char *space_before_percent_message = "Espaço antes do sinal de percentagem";

// --- OCR -------------------------------------------------------------------------------------

// Read by OCR in place of a hyphen.
inline constexpr const char *ocr_dash_lookalike = "_";
// Read by OCR in place of an ellipsis; its suggestion is the ellipsis text of a loaded subtitle.
inline constexpr const char *ocr_fifth_pattern = ". . .";
// Blanked before capitals inside words are looked for: the MicroDVD italic token once its
// colon has been blanked ("{Y:i}Olá" would otherwise give the word "i}Olá").
inline constexpr const char *inner_capital_blank_token = "{y i}";
inline constexpr const char *ocr_pair_message = "Erro de OCR";
inline constexpr const char *ocr_mark_message = "Pontuação trocada (OCR)";
inline constexpr const char *repeated_quotes_message = "Aspas repetidas";
inline constexpr const char *isolated_letter_message = "Letra isolada";
inline constexpr const char *inner_capital_message = "Maiúscula no meio da palavra";

// --- Accents and the post-pass ------------------------------------------------------------

inline constexpr const char *wrong_accent_message = "Acento errado";
inline constexpr const char *other_errors_message = "Outros Erros";
inline constexpr const char *hyphen_marker_message = "Travessão duplo";

// The markers of the post-pass, in their search order.
inline constexpr const char *other_error_markers[7] = {"ü", "û", "¡", "¿", "ä", "ö", "…"};
// The deep markers ("Profundo"), appended in this order. 1 to 5 find an object pronoun written
// before its verb, 6 and 8 a missing or wrong tilde ("nao", "nâo"), 7 the Brazilian pronoun
// written without its accent, 9 "oe" without its tilde ("poe", "compoe"), 10 and 11 letters
// that Portuguese does not use.
inline constexpr const char *deep_check_markers[11] = {
    " me ", " te ", " se ", " lhe ", " nos ", "ao", "voce", "âo", "oe", "ù", "ñ",
};
inline constexpr int ao_deep_marker = 6;     // 1-based number among the deep markers
inline constexpr int ao_like_deep_marker = 8;
inline constexpr int oe_deep_marker = 9;

// The marker of "Tradução Auto" in the post-pass.
inline constexpr const char *double_hyphen_marker = "--";

// --- Re-check --------------------------------------------------------------------------------

// Rows with this message are found again as a plain substring, not as a whole word.
inline constexpr const char *substring_relocation_message = ocr_pair_message;

} // namespace corvelo::texts
