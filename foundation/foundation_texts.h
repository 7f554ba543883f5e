#pragma once

// Fixed texts of the text, scan, file and scrambler routines.

namespace corvelo::texts {

// Settings booleans.
inline constexpr const char *sim = "sim";
inline constexpr const char *nao = "não";

// The message of the exception that abandons an operation.
inline constexpr const char *abort_message = "Division by zero";

// The names the window shows for a subtitle's encoding.
inline constexpr const char *encoding_name_ansi = "ansi";
inline constexpr const char *encoding_name_utf8 = "utf-8";

// The characters of random_name.
inline constexpr const char *random_name_alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

// Letter sets of the character tests (the "q" is left out on purpose).
inline constexpr const char *letters_for_is_letter = "abcdefghijklmnoprstuvwxyz";
inline constexpr const char *letters_for_is_letter_or_colon = "abcdefghijklmnoprstuvwxyz:";
inline constexpr const char *digits_for_is_digit = "0123456789";
inline constexpr const char *lowercase_letters = "abcdefghijklmnopqrstuvwxyzáàçôóòéè";
inline constexpr const char *uppercase_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Scrambler: the default pass phrase (the settings may hold another one) and the marker
// that ends every encrypted text.
inline constexpr const char *builtin_pass_phrase = "Cv7!pT2#qLm9xZ";
inline constexpr const char *integrity_marker = "~cRv0k#9~";

// Markup blanked before words are looked up, each token by as many spaces as it has
// characters. Tokens 3 and 4 are the SubRip italic tags, tokens 8 and 9 the MicroDVD style
// tokens that stand for them.
inline constexpr const char *scan_tokens[17] = {
    "<b>",    // 1
    "</b>",   // 2
    "<i>",    // 3
    "</i>",   // 4
    "<u>",    // 5
    "</u>",   // 6
    "</s>",   // 7
    "{y:i}",  // 8
    "{/y}",   // 9
    "{\\an8}", // 10
    "{\\an7}", // 11
    "{\\an9}", // 12
    "{y:b}",  // 13
    "{\\i1}", // 14
    "{\\i0}", // 15
    "{\\b1}", // 16
    "{\\b0}", // 17
};
// Words that, written in capitals, are not reported when the capitals equal the suggestion.
inline constexpr const char *uppercase_exception_words[16] = {
    "não", "são", "mãe", "mão", "pão", "irmã", "manhã", "então", "ação", "coração",
    "canção", "informação", "educação", "situação", "explicação", "preocupação",
};

// A match of this text with this suggestion is a place name, not the word.
inline constexpr const char *special_pair_word = "Pará";
inline constexpr const char *special_pair_suggestion = "para";

// The open dialog for a video file.
inline constexpr const char *video_file_filter =
    "Ficheiros de vídeo (*.avi *.mkv *.mp4 *.mpg *.mpeg *.wmv *.mov *.ogm *.divx);;Todos os ficheiros (*)";

// Shell starts.
inline constexpr const char *shell_start_failed = "Não foi possível abrir \"%1\".";
inline constexpr const char *shell_start_failed_reason = "Não foi possível abrir \"%1\": %2.";
inline constexpr const char *shell_wait_timed_out =
    "O programa \"%1\" não terminou a tempo e foi interrompido.";
inline constexpr const char *file_does_not_exist = "o ficheiro não existe";
inline constexpr const char *desktop_opener_program = "xdg-open";

// File errors raised to the caller.
inline constexpr const char *file_open_failed = "Não foi possível abrir o ficheiro \"%1\".";
inline constexpr const char *file_read_failed = "Não foi possível ler o ficheiro \"%1\".";
inline constexpr const char *file_write_failed = "Não foi possível escrever no ficheiro \"%1\".";
// Why one of the program's own files was not read (read_regular_file).
inline constexpr const char *read_missing = "O ficheiro \"%1\" não existe.";
inline constexpr const char *read_is_folder = "\"%1\" é uma pasta, não um ficheiro.";
inline constexpr const char *read_not_regular =
    "\"%1\" não é um ficheiro comum (é um canal, um dispositivo ou outro ficheiro especial) e não foi lido.";
inline constexpr const char *read_too_large = "O ficheiro \"%1\" tem mais de %2 e não foi lido.";
inline constexpr const char *read_no_permission = "Não há permissão para ler o ficheiro \"%1\".";
inline constexpr const char *read_failed_code = "Não foi possível ler o ficheiro \"%1\" (erro %2 do sistema).";
inline constexpr const char *size_megabytes = "%1 MB";
inline constexpr const char *size_bytes = "%1 bytes";
inline constexpr const char *resource_missing = "O recurso \"%1\" não existe.";

// Where the program writes its files when its own folder is read-only (under the user's
// data folder).
inline constexpr const char *data_folder_name = "corvelo";
// The private temporary folder of one run: this prefix, the process id, "-" and six random
// letters or digits.
inline constexpr const char *temp_folder_prefix = "corvelo-";

// A write over a file's own bytes keeps the old ones in a copy until the new ones are whole.
// The copy is the file's name, "." and six letters or digits; beside it, this ending names a
// note of the file it belongs to.
inline constexpr const char *in_place_note_suffix = ".origem";
inline constexpr const char *in_place_no_copy =
    "Não foi possível guardar uma cópia do conteúdo anterior de \"%1\" antes de o escrever: %2";
inline constexpr const char *in_place_copy_kept =
    "A escrita de \"%1\" falhou e não foi possível repor o conteúdo anterior, que ficou guardado em \"%2\": %3";
inline constexpr const char *in_place_interrupted =
    "A escrita de \"%1\" foi interrompida e o ficheiro pode ter ficado incompleto. O conteúdo que "
    "tinha antes está guardado em \"%2\"; apague essa cópia quando já não precisar dela.";

} // namespace corvelo::texts
