#pragma once

// Fixed texts of the window that sorts many subtitle files by origin.

namespace corvelo::texts {

// The item of the pop-up menu of "Seleccionar" that opens the window.
inline constexpr const char *examinar_varias_caption = "Examinar Várias";

// The window and its controls.
inline constexpr const char *varias_legendas_title = "Analisar várias legendas";
inline constexpr const char *varias_label1_caption = "Arrasta os ficheiros para aqui:";
inline constexpr const char *varias_analisar_caption = "Analisar";
inline constexpr const char *varias_limpar_caption = "Limpar";
inline constexpr const char *varias_analise_completa_caption = "Análise completa";
inline constexpr const char *varias_separa_cc_caption = "Separa legendas CC";
inline constexpr const char *varias_analisar_hint =
    "Separar as legendas da lista em pastas pela sua origem (br, pt, cc)";
inline constexpr const char *varias_limpar_hint = "Esvaziar a lista e o registo";
inline constexpr const char *varias_analise_completa_hint =
    "As legendas sem assinatura de tradutor são examinadas à procura de palavras brasileiras";
inline constexpr const char *varias_separa_cc_hint =
    "As legendas com marcas de legendagem para surdos vão para a pasta cc";
// The progress bar: which file of how many.
inline constexpr const char *varias_progress_format = "Ficheiro %v de %m";
inline constexpr const char *varias_progress_idle = "Nenhuma análise em curso";
// The pass ended: how many listed files it went through (one, several, none).
inline constexpr const char *varias_progress_done_one = "Análise terminada: 1 ficheiro";
inline constexpr const char *varias_progress_done_many = "Análise terminada: %m ficheiros";
inline constexpr const char *varias_progress_done_none = "A lista não tem ficheiros";

// Accepted drops, the archive test and the copy of an archive's first subtitle.
inline constexpr const char *multi_file_srt_extension = ".srt";
inline constexpr const char *multi_file_zip_extension = ".zip";
inline constexpr const char *multi_file_zip_letters = "zip";
inline constexpr const char *multi_file_temp_subtitle = "varias_legendas_copia.srt";

// Closed captions: the mark looked for (besides "[") and the folder they go to.
inline constexpr const char *cc_marker = "♪";
inline constexpr const char *cc_origin = "cc";

// Memo lines. A filed line is label + origin + " " + file name, then a note when the file
// did not move.
inline constexpr const char *multi_file_signature_label = "Assinatura: ";
inline constexpr const char *multi_file_unclassified_text = "Não classificada: ";
inline constexpr const char *multi_file_note_stayed = " (ficou no lugar: já existe um ficheiro com este nome em %1)";
inline constexpr const char *multi_file_note_move_failed = " (não foi movida: %1)";
inline constexpr const char *multi_file_folder_not_made = "não foi possível criar a pasta %1";
// Why a quiet run gave no verdict, after the unclassified line.
inline constexpr const char *multi_file_reason_timeout = " (a análise completa não terminou em %1 s e foi interrompida)";
inline constexpr const char *multi_file_reason_not_started = " (não foi possível iniciar a análise completa: %1)";
inline constexpr const char *multi_file_reason_no_report = " (a análise completa não deixou relatório)";
inline constexpr const char *multi_file_reason_said = " (%1)";
inline constexpr const char *multi_file_reason_no_subrip = " (o arquivo não tem nenhuma legenda SubRip)";
inline constexpr const char *multi_file_reason_not_subtitle = " (não é uma legenda SubRip)";
inline constexpr const char *multi_file_copy_failed = " (não foi possível copiar a legenda do arquivo para a pasta temporária)";
inline constexpr const char *multi_file_pass_stopped = "Análise interrompida: a janela foi fechada.";

} // namespace corvelo::texts
