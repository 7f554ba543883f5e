#pragma once

// Fixed texts of dictionary mode: the word files' naming, the count and error texts of the
// load, the check's message and the words it accepts. The generator of the shipped word
// files (tools/generators/gen_dictionaries.py) uses the same naming and alphabet.

namespace corvelo::texts {

// The shipped dictionaries: a sub-folder of the program's data.
inline constexpr const char *dictionary_folder_name = "dicionarios";
// The user's own additions, in the program folder (writable; never rewritten by a build).
inline constexpr const char *user_dictionary_folder_name = "dicionarios_utilizador";

// Kind prefixes of a bucket key; a name variant puts the name prefix in front.
inline constexpr const char *dictionary_name_prefix = "nome_";
inline constexpr const char *dictionary_extended_prefix = "ext_";
inline constexpr const char *dictionary_brazilian_prefix = "br_";

// The characters that have buckets: the apostrophe, then the letters in the forms that the
// look-ups use (small a to z for plain keys; capitals and the letters that keep their accent
// for name keys).
inline constexpr const char16_t *dictionary_alphabet =
    u"'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZôÔîÎñÑ";

// The word pair and word triple files of the program folder: prefix, 1 to 10, extension.
inline constexpr const char *word_pair_file_prefix = "pares_palavras_";
inline constexpr const char *word_triple_file_prefix = "trios_palavras_";

// The load: the count text (followed by the total, grouped by three digits) and the error
// box (followed by the file's path).
inline constexpr const char *dictionary_count_text = "Palavras nos dicionários: ";
inline constexpr const char16_t *dictionary_load_error_text =
    u"Não foi possível ler um ficheiro dos dicionários; a análise continua sem os que "
    u"faltam carregar:\n";
inline constexpr const char16_t *dictionary_folder_missing_text =
    u"Não foram encontrados os dicionários em %1: todas as palavras serão assinaladas.";

// The check: its message (the text of the settings key of the "Dicionário" box), the word it
// always accepts, and its fixed units, token and abbreviations.
inline constexpr const char *dictionary_message = "Dicionario";
inline constexpr const char *dictionary_always_accepted_word = "OK";
// Units after a number of the last acceptance rule, besides "mm" and "mg".
inline constexpr const char *dictionary_unit_words[2] = {"ml", "km"};
// Units of is_number_with_unit besides the fixed list; the second is also an abbreviation
// accepted whatever follows.
inline constexpr const char16_t *number_unit_words[2] = {u"min", u"°F"};
// A token that counts as a number.
inline constexpr const char16_t *number_token_word = u"nºs";
// Abbreviations before a point: compared exactly, and one compared in any case.
inline constexpr const char16_t *exact_abbreviations[7] = {u"Sra", u"Dra", u"Srs", u"Exmo",
                                                           u"Exma", u"Prof", u"Eng"};
inline constexpr const char *any_case_abbreviation = "etc";

} // namespace corvelo::texts
