/*
 * Fixed Portuguese interface strings of the subtitle converter window: the caption, group and
 * button labels, the check boxes, the status line messages and the message-box texts. Each is an
 * inline constexpr pointer to a string literal, so the header can be included in many translation
 * units without duplicate-definition errors. Strings containing %1 or %2 mark where a count, a
 * rate, a path or a reason is filled in; status_skipped begins with a blank so it can be appended
 * directly after a converted message.
 */
#pragma once

// Fixed texts of the converter window (UTF-8).
namespace corvelo::converter_window_texts {

inline constexpr const char *caption = "Converter Legendas";
inline constexpr const char *group_convert = "Converter legendas";
inline constexpr const char *label_convert_to = "Converter para:";
inline constexpr const char *button_to_srt = "SubRip (.srt)";
inline constexpr const char *button_to_microdvd = "MicroDVD (.sub)";
inline constexpr const char *group_frame_rate = "Frames por segundo";
// The label of the small button beside the frame-rate choice, whose hint is hint_frame_rate.
inline constexpr const char *button_frame_rate = "...";
inline constexpr const char *hint_frame_rate = "Obter numero de frames do ficheiro de vídeo";
inline constexpr const char *group_save = "Guardar legendas";
inline constexpr const char *button_save = "Guardar";
inline constexpr const char *check_remove_styles = "Remover estilos";
inline constexpr const char *check_remove_accents = "Retirar acentuação";
inline constexpr const char *button_refresh_type = "ver formato";

// The status line of the window.
inline constexpr const char *status_start =
    "Abra uma legenda na janela principal e escolha o formato para onde a quer converter.";
inline constexpr const char *status_no_subtitle = "Não há nenhuma legenda aberta para converter.";
inline constexpr const char *status_already_srt = "A legenda aberta já está em SubRip (.srt).";
inline constexpr const char *status_already_microdvd = "A legenda aberta já está em MicroDVD (.sub).";
inline constexpr const char *status_unknown_format =
    "A legenda aberta não está em SubRip nem em MicroDVD: não pode ser convertida.";
inline constexpr const char *status_bad_rate = "Escolha um número de frames por segundo válido.";
// %1 is the number of converted subtitles and %2 the frame rate used; status_converted_microdvd
// has the same two places.
inline constexpr const char *status_converted_srt = "%1 legendas convertidas para SubRip a %2 frames por segundo.";
inline constexpr const char *status_converted_microdvd =
    "%1 legendas convertidas para MicroDVD a %2 frames por segundo.";
inline constexpr const char *status_skipped = " %1 legendas com tempos inválidos ficaram de fora.";
inline constexpr const char *status_nothing_converted = "Nenhuma legenda pôde ser convertida.";
inline constexpr const char *status_rate_changed =
    "O número de frames mudou: converta outra vez a legenda antes de a guardar.";
inline constexpr const char *status_no_video_reader =
    "Ainda não é possível ler o número de frames de um vídeo: escolha-o na lista.";
inline constexpr const char *status_saved = "Legenda convertida guardada em %1";
inline constexpr const char *status_save_cancelled = "Nada foi guardado.";
inline constexpr const char *status_save_in_temporary_refused =
    "Nada foi guardado: essa pasta é temporária e é apagada quando o programa fecha.";
inline constexpr const char *message_convert_first = "Converta primeiro a legenda para SubRip ou MicroDVD.";
// %1 is the destination path and %2 the reason the save failed.
inline constexpr const char *message_save_failed = "Não foi possível guardar a legenda em %1: %2";
inline constexpr const char *message_not_encodable =
    "A legenda convertida tem caracteres que a codificação ANSI não tem: nada foi guardado.";

} // namespace corvelo::converter_window_texts
