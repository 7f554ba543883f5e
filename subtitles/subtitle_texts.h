#pragma once

#include <QString>

// Fixed texts of the subtitle subsystem: markers of the file formats, captions of the
// information labels and every message of opening and saving.
namespace corvelo::subtitle_texts {

// --- File extensions (three letters, compared with the end of a file name) -----------------
inline const QString srt_extension = QStringLiteral("srt");
inline const QString sub_extension = QStringLiteral("sub");
inline const QString zip_extension = QStringLiteral("zip");
inline const QString rar_extension = QStringLiteral("rar");
inline const QString rar_extension_with_dot = QStringLiteral(".rar");
inline const QString video_extension = QStringLiteral("avi");

// Type names given by the format recognition: the extensions in capitals.
inline const QString srt_type_name = QStringLiteral("SRT");
inline const QString sub_type_name = QStringLiteral("SUB");

// --- SubRip time lines ------------------------------------------------------------------
// Every time line holds the marker; the start time ends at the terminator; the separator
// stands between start and end and is written back between them.
inline const QString time_line_marker = QStringLiteral("-->");
inline const QString time_separator = QStringLiteral(" --> ");
inline const QString start_time_terminator = QStringLiteral(" -->");
// Removed from every SubRip cue text. The reader never puts it anywhere itself; it is a
// character that no subtitle text should carry (the object replacement character).
inline const QString blank_line_placeholder = QStringLiteral("\uFFFC");

// Markup left out of the word index (each removed ignoring case, in this order).
inline const QString index_markup_token_1 = QStringLiteral("<font color=");
inline const QString index_markup_token_2 = QStringLiteral("<font face=");
inline const QString index_markup_token_3 = QStringLiteral("</font>");

// --- Shape rules of the format recognition --------------------------------------------
inline const QString shape_header_line = QStringLiteral("[Script Info]");
inline const QString shape_token_1 = QStringLiteral("fps");
inline const QString shape_token_2 = QStringLiteral("<SAMI>");
inline const QString shape_token_3 = QStringLiteral("TITLE");
inline const QString shape_token_4 = QStringLiteral("Default");

// --- Normalisation on opening ---------------------------------------------------------------
inline const QString ellipsis_replacement = QStringLiteral("...");

// --- Captions set after an open (the window's labels have their own captions) -------------
inline const QString window_caption_prefix = QStringLiteral("Corvelo - ");
inline const QString application_title_prefix = QStringLiteral("Corvelo - ");

// A subtitle that carries this text was already revised with the program; the notice is
// added to the panel shown in place of the error list.
inline const QString notice_marker = QStringLiteral("Corvelo");
inline const QString notice_text =
    QStringLiteral("Esta legenda já tem uma marca de revisão do Corvelo.");

// --- Messages of opening ------------------------------------------------------------------
inline const QString msg_empty_file = QStringLiteral("O ficheiro está vazio.");
inline const QString msg_file_too_large =
    QStringLiteral("O ficheiro é demasiado grande para ser uma legenda (máximo de 260000 bytes).");
inline const QString msg_file_too_large_advanced = QStringLiteral(
    "O ficheiro é demasiado grande para ser uma legenda (máximo de 16 MiB no modo avançado).");
// Also the third text of the program's message list.
inline const QString msg_not_a_subtitle = QStringLiteral(
    "O ficheiro não está num formato de legenda reconhecido (SubRip ou MicroDVD), ou tem "
    "erros de formatação.");
inline const QString msg_mismatch_1 = QStringLiteral("A extensão do ficheiro não corresponde ao seu conteúdo.");
inline const QString msg_mismatch_2 = QStringLiteral("\r\n\r\nA extensão é ");
inline const QString msg_mismatch_3 = QStringLiteral(", mas o conteúdo é do formato ");
inline const QString msg_too_few_subtitles = QStringLiteral("O número mínimo de linhas são 5.");
inline const QString msg_time_line_cue = QStringLiteral("Linha de tempo sem separador na legenda número ");
inline const QString msg_cannot_read = QStringLiteral("Não foi possível ler o ficheiro: ");
inline const QString msg_analysis_running =
    QStringLiteral("Aguarde o fim da análise antes de abrir outro ficheiro.");
// %1: the name, control characters escaped.
inline const QString msg_not_a_regular_file = QStringLiteral(
    "%1 não é um ficheiro comum (é um canal, um dispositivo ou outro ficheiro especial) e não foi lido.");
inline const QString msg_no_handler =
    QStringLiteral("Este tipo de ficheiro não pode ser aberto aqui.");

// --- Saving ---------------------------------------------------------------------------------
inline const QString backup_suffix = QStringLiteral(".bak");
inline const QString msg_nothing_to_save = QStringLiteral("Não há nenhuma legenda aberta para guardar.");
inline const QString msg_backup_failed = QStringLiteral("Não foi possível fazer a cópia de segurança ");
inline const QString msg_save_failed = QStringLiteral("Não foi possível guardar a legenda em ");
inline const QString msg_not_ansi_1 = QStringLiteral("A legenda número ");
inline const QString msg_not_ansi_2 = QStringLiteral(" tem o carácter «");
inline const QString msg_not_ansi_3 = QStringLiteral(
    "», que não pode ser guardado na codificação ANSI (Windows-1252) deste ficheiro. "
    "Altere-o e volte a guardar; o ficheiro não foi alterado.");

// --- SubRip layout report (advanced mode) ----------------------------------------------------
inline const QString layout_fixed_pattern = QStringLiteral("  ");
inline const QString layout_msg_empty = QStringLiteral("[Legenda vazia]");
inline const QString layout_msg_double_hyphen = QStringLiteral("[Dois hífenes seguidos]");
inline const QString layout_msg_fixed_pattern = QStringLiteral("[Dois espaços seguidos]");
inline const QString layout_msg_em_dash = QStringLiteral("[Travessão]");
inline const QString layout_msg_en_dash = QStringLiteral("[Meia-risca]");
inline const QString layout_msg_hyphen_at_end = QStringLiteral("[Hífen no fim da linha]");
inline const QString layout_msg_long_line = QStringLiteral("[Linha com mais de 42 caracteres]");
inline const QString layout_msg_leading_comma = QStringLiteral("[Linha começa por vírgula]");
inline const QString layout_msg_leading_question = QStringLiteral("[Linha começa por ponto de interrogação]");
inline const QString layout_msg_more_than_two_lines = QStringLiteral("[Mais de duas linhas]");

} // namespace corvelo::subtitle_texts
