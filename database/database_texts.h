#pragma once

// Fixed texts of the error database: the category texts shown in "Tipo de Erro".
// Each built-in list under data/lists names its category by one of the keys below
// (the file's "@categoria" line); the loader resolves the key to the text.

namespace corvelo::texts {

struct CategoryText {
    const char *key;
    const char *text;
};

// Counted by the verdict: every entry of seed_brazilian_words carries it.
inline constexpr const char *brazilian_words_message = "Palavras brasileiras:";
// Counted by the verdict: the main group of seed_other_language.
inline constexpr const char *other_language_message = "Palavra espanhola:";

inline constexpr CategoryText category_texts[] = {
    {"brazilian_words_message", brazilian_words_message},
    {"other_language_message", other_language_message},
    {"other_language_b", "Palavra estrangeira:"},
    {"other_language_c", "Palavra inglesa:"},
    {"syntax_conversion", "Sintaxe brasileira:"},
    {"sentence_construction", "Construção frásica brasileira:"},
    {"gerunds", "Gerúndio brasileiro:"},
    {"maybe_brazilian", "Possível brasileirismo:"},
    {"ocr_errors", "Erro de OCR:"},
    {"ocr_errors_b", "Erro de OCR (l minúsculo em vez de I maiúsculo):"},
    {"shared_s", "Erro ortográfico:"},
    {"shared_t", "Palavra mal escrita:"},
    {"shared_u", "Falta de acentuação:"},
    {"common_errors_single", "Erro frequente:"},
    {"slang", "Calão:"},
    {"third_person_usage", "Tratamento na 3.ª pessoa:"},
    {"missing_accents_a", "Falta de acento no nome próprio:"},
    {"auto_translation", "Tradução automática:"},
    {"advanced_extras", "Vestígio de tradução automática:"},
    {"spelling_agreement", "Grafia alterada pelo Acordo Ortográfico:"},
    {"spelling_agreement_small", "Maiúscula alterada pelo Acordo Ortográfico:"},
    {"advanced_word_file", "Palavra a rever:"},
};

} // namespace corvelo::texts
