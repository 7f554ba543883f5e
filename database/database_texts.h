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

// Files of the program folder read (and, for the external database, written) here.
inline constexpr const char *external_database_file_name = "base_de_dados_externa.txt";
inline constexpr const char *auto_translation_file_name_1 = "traducao_automatica.txt";
inline constexpr const char *auto_translation_file_name_2 = "traducao_automatica_frases.txt";
inline constexpr const char *advanced_word_file_name = "palavras_a_rever.txt";
inline constexpr const char *auto_correction_file_name = "correccoes_automaticas.txt";

// The external database's record: three lines, each a key and its value. The record-start
// marker occurs in the error key.
inline constexpr const char *external_error_key = "[erro]=";
inline constexpr const char *external_message_key = "[mensagem]=";
inline constexpr const char *external_suggestion_key = "[sugestão]=";
inline constexpr const char *external_record_marker = "[erro]";
// Joins the fields of one line of the entries added in this session.
inline constexpr const char *session_entry_separator = "->";

// A suggestion field of the add-word frame that asks for the error word itself.
inline constexpr const char *duplicate_any_marker = "(qualquer sugestão)";

// The message list, in its order.
inline constexpr const char *message_no_suggestion_selected =
    "Seleccione primeiro, na lista, a sugestão que quer alterar.";
inline constexpr const char *message_done = "Operação concluída.";
inline constexpr const char *message_subtitle_format =
    "O formato da legenda não foi reconhecido: o ficheiro pode estar danificado ou não ser "
    "uma legenda SubRip ou MicroDVD.";

// %1: why the automatic-correction file was not read (a sentence that names it).
inline constexpr const char *auto_corrections_not_loaded = "%1\nAs correcções automáticas desse ficheiro não foram carregadas.";
// A word file that could not be written (%1 the file, %2 the system's reason).
inline constexpr const char *file_write_failed = "Não foi possível gravar o ficheiro %1: %2";
// The external database holds records that the reader cannot reach (%1 the file, %2 how many,
// %3 the line of the first): writing the file whole would drop them.
inline constexpr const char *external_unread_records =
    "O ficheiro %1 tem %2 registo(s) que não se conseguem ler, o primeiro na linha %3. "
    "Corrija essa parte do ficheiro num editor de texto antes de o gravar aqui, para que "
    "nenhum registo se perca.";
// An appended record would lie where the reader never reaches (%1 the file).
inline constexpr const char *external_append_unreachable =
    "O ficheiro %1 tem uma linha que interrompe a leitura antes do fim: uma entrada "
    "acrescentada depois dela nunca seria lida. Corrija o ficheiro num editor de texto e tente "
    "de novo.";

// The one word the database search never reports.
inline constexpr const char *builtin_exception_word = "Para";
// Removed from the end of a phrase read after a word.
inline constexpr const char *context_trailing_marks = ".,;:!?\"'»)-";

// The database editor and the add-word frame.
inline constexpr const char *add_word_no_message = "Seleccione mensagem";
inline constexpr const char *add_word_empty_word = "Tem de escrever palavra.";
inline constexpr const char *add_word_duplicate = "A palavra já se encontra na base de dados.";
inline constexpr const char *add_word_bad_word = "Palavra com erro.";
inline constexpr const char *editor_write_failed =
    "A base de dados externa não foi gravada; o ficheiro anterior ficou como estava.\n%1";
inline constexpr const char *editor_read_failed =
    "Não foi possível ler a base de dados externa, que não poderá ser gravada nesta edição.\n%1";

// The editor's export: the file written, the file that may replace it, the information file.
inline constexpr const char *export_extension = ".exportada";
inline constexpr const char *export_replacement_extension = ".pronta";
inline constexpr const char *export_info_extension = ".info";
inline constexpr const char *export_info_first_line = "Base de dados externa exportada pelo Corvelo";
inline constexpr const char *export_info_name_label = "Nome: ";
inline constexpr const char *export_info_crc_label = "CRC32: ";

} // namespace corvelo::texts
