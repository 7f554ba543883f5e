#pragma once

// Fixed texts of the error database's maintenance tools (UTF-8).
namespace corvelo::maintenance_texts {

// The daily entry-count file: prefix + date + the word-file extension; its one line is the
// label followed by the count.
inline constexpr const char *daily_count_prefix = "contagem_db_";
inline constexpr const char *daily_count_date_pattern = "yyyy-MM-dd";
inline constexpr const char *daily_count_label = "Entradas oferecidas à base de dados: ";
inline constexpr const char *daily_count_write_failed =
    "Não foi possível escrever a contagem diária da base de dados em %1: %2";

// The listing of the spelling-agreement entries: each entry's number, this text, its error.
inline constexpr const char *listing_entry_text = "Erro:";
inline constexpr const char *listing_file = "listagem_acordo.txt";
inline constexpr const char *suggestions_file = "sugestoes_acordo.txt";

// "V&erificar" of the hidden group "Base de dados".
inline constexpr const char *group_caption = "Base de dados";
inline constexpr const char *word_label = "Palavra:";
inline constexpr const char *external_only = "DB externa apenas";
inline constexpr const char *verify_button = "V&erificar";
inline constexpr const char *result_label = "Resultado:";
inline constexpr const char *word_missing = "Tem de escrever palavra.";
inline constexpr const char *verify_failed = "Não foi possível ler a base de dados externa: %1";

} // namespace corvelo::maintenance_texts
