#pragma once

// Fixed texts of the text, scan, file and scrambler routines.

namespace corvelo::texts {

// Settings booleans.
inline constexpr const char16_t *sim = u"sim";
inline constexpr const char16_t *nao = u"não";

// The message of the exception that abandons an operation.
inline constexpr const char *abort_message = "Division by zero";

// The names the window shows for a subtitle's encoding.
inline constexpr const char16_t *encoding_name_ansi = u"ansi";
inline constexpr const char16_t *encoding_name_utf8 = u"utf-8";

// The characters of random_name.
inline constexpr const char *random_name_alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

// Letter sets of the character tests (the "q" is left out on purpose).
inline constexpr const char16_t *letters_for_is_letter = u"abcdefghijklmnoprstuvwxyz";
inline constexpr const char16_t *letters_for_is_letter_or_colon = u"abcdefghijklmnoprstuvwxyz:";
inline constexpr const char16_t *digits_for_is_digit = u"0123456789";
inline constexpr const char16_t *lowercase_letters = u"abcdefghijklmnopqrstuvwxyzáàçôóòéè";
inline constexpr const char16_t *uppercase_letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Scrambler: the default pass phrase (the settings may hold another one) and the marker
// that ends every encrypted text.
inline constexpr const char *builtin_pass_phrase = "Cv7!pT2#qLm9xZ";
inline constexpr const char *integrity_marker = "~cRv0k#9~";

// Markup blanked before words are looked up, each token by as many spaces as it has
// characters. Tokens 3 and 4 are the SubRip italic tags, tokens 8 and 9 the MicroDVD style
// tokens that stand for them.
inline constexpr const char16_t *scan_tokens[17] = {
    u"<b>",    // 1
    u"</b>",   // 2
    u"<i>",    // 3
    u"</i>",   // 4
    u"<u>",    // 5
    u"</u>",   // 6
    u"</s>",   // 7
    u"{y:i}",  // 8
    u"{/y}",   // 9
    u"{\\an8}", // 10
    u"{\\an7}", // 11
    u"{\\an9}", // 12
    u"{y:b}",  // 13
    u"{\\i1}", // 14
    u"{\\i0}", // 15
    u"{\\b1}", // 16
    u"{\\b0}", // 17
};
// Words that, written in capitals, are not reported when the capitals equal the suggestion.
inline constexpr const char16_t *uppercase_exception_words[16] = {
    u"não", u"são", u"mãe", u"mão", u"pão", u"irmã", u"manhã", u"então", u"ação", u"coração",
    u"canção", u"informação", u"educação", u"situação", u"explicação", u"preocupação",
};

// A match of this text with this suggestion is a place name, not the word.
inline constexpr const char16_t *special_pair_word = u"Pará";
inline constexpr const char16_t *special_pair_suggestion = u"para";

// The open dialog for a video file.
inline constexpr const char16_t *video_file_filter =
    u"Ficheiros de vídeo (*.avi *.mkv *.mp4 *.mpg *.mpeg *.wmv *.mov *.ogm *.divx);;Todos os ficheiros (*)";

// Shell starts.
inline constexpr const char16_t *shell_start_failed = u"Não foi possível abrir \"%1\".";
inline constexpr const char16_t *shell_start_failed_reason = u"Não foi possível abrir \"%1\": %2.";
inline constexpr const char16_t *shell_wait_timed_out =
    u"O programa \"%1\" não terminou a tempo e foi interrompido.";
inline constexpr const char16_t *file_does_not_exist = u"o ficheiro não existe";
inline constexpr const char *desktop_opener_program = "xdg-open";

// File errors raised to the caller.
inline constexpr const char16_t *file_open_failed = u"Não foi possível abrir o ficheiro \"%1\".";
inline constexpr const char16_t *file_read_failed = u"Não foi possível ler o ficheiro \"%1\".";
inline constexpr const char16_t *file_write_failed = u"Não foi possível escrever no ficheiro \"%1\".";
// Why one of the program's own files was not read (read_regular_file).
inline constexpr const char16_t *read_missing = u"O ficheiro \"%1\" não existe.";
inline constexpr const char16_t *read_is_folder = u"\"%1\" é uma pasta, não um ficheiro.";
inline constexpr const char16_t *read_not_regular =
    u"\"%1\" não é um ficheiro comum (é um canal, um dispositivo ou outro ficheiro especial) e não foi lido.";
inline constexpr const char16_t *read_too_large = u"O ficheiro \"%1\" tem mais de %2 e não foi lido.";
inline constexpr const char16_t *read_no_permission = u"Não há permissão para ler o ficheiro \"%1\".";
inline constexpr const char16_t *read_failed_code = u"Não foi possível ler o ficheiro \"%1\" (erro %2 do sistema).";
inline constexpr const char16_t *size_megabytes = u"%1 MB";
inline constexpr const char16_t *size_bytes = u"%1 bytes";
inline constexpr const char16_t *resource_missing = u"O recurso \"%1\" não existe.";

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
inline constexpr const char16_t *in_place_no_copy =
    u"Não foi possível guardar uma cópia do conteúdo anterior de \"%1\" antes de o escrever: %2";
inline constexpr const char16_t *in_place_copy_kept =
    u"A escrita de \"%1\" falhou e não foi possível repor o conteúdo anterior, que ficou guardado em \"%2\": %3";
inline constexpr const char16_t *in_place_interrupted =
    u"A escrita de \"%1\" foi interrompida e o ficheiro pode ter ficado incompleto. O conteúdo que "
    u"tinha antes está guardado em \"%2\"; apague essa cópia quando já não precisar dela.";

} // namespace corvelo::texts
