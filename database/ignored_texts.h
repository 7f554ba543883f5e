#pragma once

// Fixed texts of the ignored errors and ignored words.

namespace corvelo::texts {

// Between line, position and word of an ignored-error line; never in a number.
inline constexpr const char *ignored_error_separator = "<|>";
inline constexpr const char *ignored_errors_archive_name = "corvelo_ignorados.zip";
inline constexpr const char *ignored_errors_entry_prefix = "ignorados_";
// The extension of the program's word files (also the dictionaries' and the count file's).
inline constexpr const char *word_file_extension = ".pal";
inline constexpr const char *ignored_errors_legacy_folder = "Ignorados";
inline constexpr const char *ignored_words_file_name = "palavras_ignoradas.txt";

inline constexpr const char *ignored_archive_damaged =
    "O arquivo dos erros ignorados (%1) está danificado e não pode ser lido.\n"
    "Foi guardado à parte como %2 e será começado um arquivo novo.";
inline constexpr const char *ignored_archive_store_failed =
    "Não foi possível guardar o erro ignorado em %1:\n%2";
inline constexpr const char *ignored_words_write_failed = "Não foi possível gravar o ficheiro %1: %2";
// %1: why the file was not read (a sentence that names it).
inline constexpr const char *ignored_archive_unusable =
    "%1\nOs erros ignorados das legendas não podem ser lidos nem guardados.";
inline constexpr const char *ignored_legacy_unreadable = "%1\nForam usados os erros ignorados guardados no arquivo.";
inline constexpr const char *ignored_words_unreadable = "%1\nAs palavras ignoradas não foram carregadas.";

} // namespace corvelo::texts
