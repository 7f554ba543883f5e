#pragma once

// Fixed texts of dictionary mode: the word files' naming, the count and error texts of the
// load, the check's message and the words it accepts. The generator of the shipped word
// files (devtools/generators/gen_dictionaries.py) uses the same naming and alphabet.

namespace corvelo::texts {

// The shipped dictionaries: a sub-folder of the program's data.
inline constexpr const char *dictionary_folder_name = "dicionarios";
// The image of each kind in that folder: plain, extended, Brazilian.
inline constexpr const char *dictionary_image_files[3] = {"palavras.img", "palavras_ext.img",
                                                          "palavras_br.img"};
// The keys of an image's sections of built-in list words (no bucket key has a "="; at
// most 15 bytes, as every key).
inline constexpr const char *database_section_key = "=listas";
inline constexpr const char *database_advanced_section_key = "=listas_avanc";
// The user's own additions, in the program folder (writable; never rewritten by a build).
inline constexpr const char *user_dictionary_folder_name = "dicionarios_utilizador";

// Kind prefixes of a bucket key; a name variant puts the name prefix in front.
inline constexpr const char *dictionary_name_prefix = "nome_";
inline constexpr const char *dictionary_extended_prefix = "ext_";
inline constexpr const char *dictionary_brazilian_prefix = "br_";

// The characters that have buckets: the apostrophe, then the letters in the forms that the
// look-ups use (small a to z for plain keys; capitals and the letters that keep their accent
// for name keys).
inline constexpr const char *dictionary_alphabet =
    "'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZôÔîÎñÑ";

// The word pair and word triple files of the program folder: prefix, 1 to 10, extension.
inline constexpr const char *word_pair_file_prefix = "pares_palavras_";
inline constexpr const char *word_triple_file_prefix = "trios_palavras_";

// The load: the count text (followed by the total, grouped by three digits).
inline constexpr const char *dictionary_count_text = "Palavras nos dicionários: ";
// The error box (followed by one line for each file left out).
inline constexpr const char *dictionary_load_error_text =
    "Não foi possível ler alguns ficheiros dos dicionários; a análise continua sem eles:\n";
// A shipped image that is not whole (%1 the file, %2 what is wrong), or one of its parts
// (%2 the bucket key).
inline constexpr const char *dictionary_image_damaged =
    "O ficheiro %1 dos dicionários está danificado (%2).";
inline constexpr const char *dictionary_section_damaged =
    "O ficheiro %1 dos dicionários tem uma parte danificada: as palavras de %2 ficam de fora.";
inline constexpr const char *dictionary_image_not_image = "não é um ficheiro de dicionário";
inline constexpr const char *dictionary_image_other_version = "versão desconhecida";
inline constexpr const char *dictionary_image_short = "o ficheiro está incompleto";
inline constexpr const char *dictionary_image_bad_directory = "o índice não confere";
inline constexpr const char *dictionary_folder_missing_text =
    "Não foram encontrados os dicionários em %1: todas as palavras serão assinaladas.";

// Adding a word through the buttons: %1 the word, %2 the bucket key (or the path and the
// reason of a failed write).
inline constexpr const char *dictionary_word_added = "«%1» acrescentada ao dicionário (%2).";
inline constexpr const char *dictionary_word_already_listed = "«%1» já está no dicionário (%2).";
inline constexpr const char *dictionary_word_invalid =
    "«%1» não foi acrescentada: uma palavra do dicionário não tem espaços nem quebras de linha.";
inline constexpr const char *dictionary_word_too_long =
    "«%1» não foi acrescentada: o dicionário só guarda palavras até 30 letras.";
inline constexpr const char *dictionary_word_small_initial =
    "«%1» não foi acrescentada: os botões de nomes são para palavras com maiúscula inicial.";
inline constexpr const char *dictionary_word_no_bucket =
    "«%1» não foi acrescentada: o dicionário não tem palavras começadas por essa letra.";
inline constexpr const char *dictionary_word_not_written =
    "Não foi possível acrescentar «%1» ao dicionário (%2):\n%3";
inline constexpr const char *dictionary_folder_not_created = "não foi possível criar a pasta %1";

// The check: its message (the text of the settings key of the "Dicionário" box), the word it
// always accepts, and its fixed units, token and abbreviations.
inline constexpr const char *dictionary_message = "Dicionario";
inline constexpr const char *dictionary_always_accepted_word = "OK";
// Units after a number of the last acceptance rule, besides "mm" and "mg".
inline constexpr const char *dictionary_unit_words[2] = {"ml", "km"};
// Units of is_number_with_unit besides the fixed list; the second is also an abbreviation
// accepted whatever follows.
inline constexpr const char *number_unit_words[2] = {"min", "°F"};
// A token that counts as a number.
inline constexpr const char *number_token_word = "nºs";
// Abbreviations before a point: compared exactly, and one compared in any case.
inline constexpr const char *exact_abbreviations[7] = {"Sra", "Dra", "Srs", "Exmo",
                                                           "Exma", "Prof", "Eng"};
inline constexpr const char *any_case_abbreviation = "etc";

} // namespace corvelo::texts
