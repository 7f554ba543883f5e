#pragma once

// Fixed texts of the subtitle subsystem: markers of the file formats, captions of the
// information labels and every message of opening and saving.
namespace corvelo::subtitle_texts {

// --- File extensions (three letters, compared with the end of a file name) -----------------
inline constexpr const char *srt_extension = "srt";
inline constexpr const char *sub_extension = "sub";
inline constexpr const char *zip_extension = "zip";
inline constexpr const char *rar_extension = "rar";
inline constexpr const char *rar_extension_with_dot = ".rar";
inline constexpr const char *video_extension = "avi";

// Type names given by the format recognition: the extensions in capitals.
inline constexpr const char *srt_type_name = "SRT";
inline constexpr const char *sub_type_name = "SUB";

// --- SubRip time lines ------------------------------------------------------------------
// Every time line holds the marker; the start time ends at the terminator; the separator
// stands between start and end and is written back between them.
inline constexpr const char *time_line_marker = "-->";
inline constexpr const char *time_separator = " --> ";
inline constexpr const char *start_time_terminator = " -->";
// Removed from every SubRip cue text. The reader never puts it anywhere itself; it is a
// character that no subtitle text should carry (the object replacement character).
inline constexpr const char *blank_line_placeholder = "\uFFFC";

// Markup left out of the word index (each removed ignoring case, in this order).
inline constexpr const char *index_markup_token_1 = "<font color=";
inline constexpr const char *index_markup_token_2 = "<font face=";
inline constexpr const char *index_markup_token_3 = "</font>";

// --- Shape rules of the format recognition --------------------------------------------
inline constexpr const char *shape_header_line = "[Script Info]";
inline constexpr const char *shape_token_1 = "fps";
inline constexpr const char *shape_token_2 = "<SAMI>";
inline constexpr const char *shape_token_3 = "TITLE";
inline constexpr const char *shape_token_4 = "Default";

// --- Normalisation on opening ---------------------------------------------------------------
inline constexpr const char *ellipsis_replacement = "...";

// --- Captions set after an open (the window's labels have their own captions) -------------
inline constexpr const char *window_caption_prefix = "Corvelo - ";
inline constexpr const char *application_title_prefix = "Corvelo - ";

// A subtitle that carries this text was already revised with the program; the notice is
// added to the panel shown in place of the error list.
inline constexpr const char *notice_marker = "Corvelo";
inline constexpr const char *notice_text =
    "Esta legenda já tem uma marca de revisão do Corvelo.";

// --- Messages of opening ------------------------------------------------------------------
inline constexpr const char *msg_empty_file = "O ficheiro está vazio.";
inline constexpr const char *msg_file_too_large =
    "O ficheiro é demasiado grande para ser uma legenda (máximo de 260000 bytes).";
inline constexpr const char *msg_file_too_large_advanced = "O ficheiro é demasiado grande para ser uma legenda (máximo de 16 MiB no modo avançado).";
// Also the third text of the program's message list.
inline constexpr const char *msg_not_a_subtitle = "O ficheiro não está num formato de legenda reconhecido (SubRip ou MicroDVD), ou tem "
    "erros de formatação.";
inline constexpr const char *msg_mismatch_1 = "A extensão do ficheiro não corresponde ao seu conteúdo.";
inline constexpr const char *msg_mismatch_2 = "\r\n\r\nA extensão é ";
inline constexpr const char *msg_mismatch_3 = ", mas o conteúdo é do formato ";
inline constexpr const char *msg_too_few_subtitles = "O número mínimo de linhas são 5.";
inline constexpr const char *msg_time_line_cue = "Linha de tempo sem separador na legenda número ";
inline constexpr const char *msg_cannot_read = "Não foi possível ler o ficheiro: ";
inline constexpr const char *msg_analysis_running =
    "Aguarde o fim da análise antes de abrir outro ficheiro.";
// %1: the name, control characters escaped.
inline constexpr const char *msg_not_a_regular_file = "%1 não é um ficheiro comum (é um canal, um dispositivo ou outro ficheiro especial) e não foi lido.";
inline constexpr const char *msg_no_handler =
    "Este tipo de ficheiro não pode ser aberto aqui.";

// --- Saving ---------------------------------------------------------------------------------
inline constexpr const char *backup_suffix = ".bak";
inline constexpr const char *msg_nothing_to_save = "Não há nenhuma legenda aberta para guardar.";
inline constexpr const char *msg_backup_failed = "Não foi possível fazer a cópia de segurança ";
inline constexpr const char *msg_save_failed = "Não foi possível guardar a legenda em ";
inline constexpr const char *msg_not_ansi_1 = "A legenda número ";
inline constexpr const char *msg_not_ansi_2 = " tem o carácter «";
inline constexpr const char *msg_not_ansi_3 = "», que não pode ser guardado na codificação ANSI (Windows-1252) deste ficheiro. "
    "Altere-o e volte a guardar; o ficheiro não foi alterado.";

// --- SubRip layout report (advanced mode) ----------------------------------------------------
inline constexpr const char *layout_fixed_pattern = "  ";
inline constexpr const char *layout_msg_empty = "[Legenda vazia]";
inline constexpr const char *layout_msg_double_hyphen = "[Dois hífenes seguidos]";
inline constexpr const char *layout_msg_fixed_pattern = "[Dois espaços seguidos]";
inline constexpr const char *layout_msg_em_dash = "[Travessão]";
inline constexpr const char *layout_msg_en_dash = "[Meia-risca]";
inline constexpr const char *layout_msg_hyphen_at_end = "[Hífen no fim da linha]";
inline constexpr const char *layout_msg_long_line = "[Linha com mais de 42 caracteres]";
inline constexpr const char *layout_msg_leading_comma = "[Linha começa por vírgula]";
inline constexpr const char *layout_msg_leading_question = "[Linha começa por ponto de interrogação]";
inline constexpr const char *layout_msg_more_than_two_lines = "[Mais de duas linhas]";

} // namespace corvelo::subtitle_texts
