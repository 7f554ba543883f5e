/*
 * Holds the fixed Portuguese texts printed at start-up and in quiet mode: errors and warnings
 * about the input file, the analysis, the settings and the report, and the messages shown when the
 * window library or a display is missing. Most of them begin with "Corvelo:" and hold places %1
 * and %2 for names and reasons.
 */
#pragma once

// Fixed texts of the program's start and of quiet mode.

namespace corvelo::texts {

// The command-line switch that selects quiet mode, as the no_display text shows in "corvelo
// FICHEIRO -q".
inline constexpr const char *quiet_switch = "-q";
inline constexpr const char *quiet_file_missing = "Corvelo: o ficheiro não existe: %1";
inline constexpr const char *quiet_open_refused = "Corvelo: não foi possível abrir %1: %2";
inline constexpr const char *quiet_not_a_subtitle = "Corvelo: %1 não é uma legenda SubRip (.srt) nem MicroDVD (.sub), nem um arquivo zip ou rar com uma legenda.";
inline constexpr const char *quiet_analysis_failed = "Corvelo: a análise de %1 terminou sem resultado: %2";
// No "Corvelo:" opening, unlike the whole messages, since it reads as a reason rather than a full
// line.
inline constexpr const char *quiet_analysis_stopped = "a análise foi interrompida";
inline constexpr const char *quiet_rebuild_failed = "Corvelo: aviso: %1";
inline constexpr const char *quiet_settings_failed = "Corvelo: aviso: não foi possível guardar as opções em %1: %2";
inline constexpr const char *quiet_old_report_removed = "Corvelo: o relatório anterior (%1) foi apagado; não foi escrito nenhum relatório novo.";
inline constexpr const char *quiet_no_report = "Corvelo: não foi escrito nenhum relatório.";
inline constexpr const char *quiet_is_a_folder = "Corvelo: %1 é uma pasta, não um ficheiro de legenda.";
inline constexpr const char *quiet_not_a_regular_file =
    "Corvelo: %1 não é um ficheiro comum (é um canal, um dispositivo ou outro ficheiro especial) e não foi lido.";
// The report of each run, beside the one under the usual name (see quiet_reports.h).
inline constexpr const char *quiet_own_report_pattern = "corvelo_relatorio-XXXXXX.txt";
// Lower-case with no "Corvelo:" opening, the same as the next text, so both read as reasons rather
// than full lines.
inline constexpr const char *quiet_report_not_created = "não foi possível criar o relatório em %1 (%2)";
inline constexpr const char *quiet_report_not_published = "não foi possível pôr o relatório em %1 (erro %2 do sistema)";
inline constexpr const char *quiet_report_latest_failed =
    "Corvelo: aviso: o relatório ficou só em %1; %2";
inline constexpr const char *quiet_warning = "Corvelo: aviso: %1";
inline constexpr const char *quiet_archive_first_entry =
    "Corvelo: o arquivo tem %1 legendas; foi examinada a primeira: %2";
inline constexpr const char *window_library_missing =
    "Corvelo: a parte gráfica do programa não foi encontrada (procurada em %1).";
inline constexpr const char *window_library_failed =
    "Corvelo: não foi possível carregar a parte gráfica do programa (%1): %2";
// Two lines: why no window can open, then how to analyse a file without one.
inline constexpr const char *no_display =
    "Corvelo: não há ecrã gráfico disponível (DISPLAY ou WAYLAND_DISPLAY).\n"
    "Para analisar uma legenda sem janela: corvelo FICHEIRO -q";

} // namespace corvelo::texts
