#pragma once

// Fixed texts of the analysis: verdicts, captions of a run, the profiles and their option
// boxes, the profile help, and the translator-origin panel.

namespace corvelo::texts {

// --- The verdict, shown after verdict_prefix. No one of the five occurs inside another:
// the multi-file window looks for them in the quiet report.
inline constexpr const char *verdict_prefix = "Resultado: ";
inline constexpr const char *verdict_brazilian = "Legenda em português do Brasil";
inline constexpr const char *verdict_some_brazilian = "Legenda com algumas palavras brasileiras";
inline constexpr const char *verdict_other_language = "Legenda com muitas palavras de outra língua";
inline constexpr const char *verdict_no_brazilian = "Legenda sem palavras brasileiras";
inline constexpr const char *verdict_nothing_found = "Legenda sem erros encontrados";

// --- The captions of a run.
inline constexpr const char *examine_idle_caption = "Examinar";
inline constexpr const char *examine_running_caption = "Parar";
// caption + error_count_caption + count + " " + elapsed_time_caption + value + " " + unit
inline constexpr const char *error_count_caption = " | Erros: ";
inline constexpr const char *elapsed_time_caption = "| Tempo: ";
inline constexpr const char *seconds_unit_text = "s";
inline constexpr const char *milliseconds_unit_text = "ms";
inline constexpr const char *ocr_timing_caption = "Tempo gasto na detecção de erros OCR: ";

// The quiet run's report, in the program folder.
inline constexpr const char *quiet_report_file_name = "corvelo_relatorio.txt";

// --- Profiles (cboPerfil items, in index order).
inline constexpr const char *profile_caption = "Tipo de análise";
inline constexpr const char *profile_names[5] = {
    "Rápida", "Avançado", "Correcção", "Acordo Ortográfico", "Personalizada",
};
inline constexpr const char *details_caption = "detalhes";
inline constexpr const char *detection_group_caption = "Detecção do brasileiro";
inline constexpr const char *errors_group_caption = "Erros";

// The help dialog of the "?" button beside the profile combo.
inline constexpr const char *profile_help_caption = "Corvelo";
inline constexpr const char *profile_help_title = "Tipos de análise";
inline constexpr const char *profile_help_text =
    "Rápida: procura apenas as palavras brasileiras mais frequentes. É a análise mais "
    "rápida e a que serve para saber se uma legenda foi traduzida no Brasil.\r\n"
    "Avançado: além das palavras brasileiras, procura gerúndios, o tratamento na terceira "
    "pessoa, a construção da frase e a sintaxe brasileiras, confusões frequentes e palavras "
    "que podem ser brasileiras.\r\n"
    "Correcção: procura erros comuns, falta de acentuação, acentos errados, erros de OCR, "
    "espaços a mais, números misturados com letras, legendas com mais de duas linhas e "
    "outros erros de escrita.\r\n"
    "Acordo Ortográfico: assinala as palavras cuja grafia mudou com o Acordo Ortográfico. "
    "Em Personalizada escolhe as verificações uma a uma; qualquer alteração de uma opção "
    "passa o tipo de análise para Personalizada.";

// --- Translator origin: the panel shown after the origin check of an opened subtitle.
inline constexpr const char *origin_answer_br = "br";
inline constexpr const char *origin_answer_pt = "pt";
// The answer of the third signature list: the credit of an automatic translation.
inline constexpr const char *third_origin_answer = "auto";
inline constexpr const char *origin_none_text = "Não foi encontrada a assinatura de nenhum tradutor conhecido.";
inline constexpr const char *origin_caption = "Origem da tradução: ";
inline constexpr const char *origin_br_text = "tradução brasileira.";
inline constexpr const char *origin_pt_text = "tradução portuguesa.";
inline constexpr const char *origin_third_text = "Legenda com assinatura de tradução automática.";

// The categories under which the signature lists enter the error database.
inline constexpr const char *signature_category_br = "Assinatura de tradução brasileira:";
inline constexpr const char *signature_category_pt = "Assinatura de tradução portuguesa:";
inline constexpr const char *signature_category_other = "Assinatura de tradução automática:";
// The signature lists under data/words (one signature a line).
inline constexpr const char *signature_list_br = "translator_signatures_br";
inline constexpr const char *signature_list_pt = "translator_signatures_pt";
inline constexpr const char *signature_list_other = "translator_signatures_other";

} // namespace corvelo::texts
