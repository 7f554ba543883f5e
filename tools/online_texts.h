#pragma once

// Fixed texts of the online services: the update check and reading a subtitle aloud.

namespace corvelo::texts {

// The service's base address when the settings file names none (key service_address_key).
// The request's parameter text is appended to it directly.
inline constexpr const char *default_service_address = "https://servicos.tolmeira.pt/corvelo/?versao=";
inline constexpr const char *service_address_key = "Servico";
// An environment variable that replaces the built-in address.
inline constexpr const char *service_address_variable = "CORVELO_SERVICO";
// Appended to the update request in advanced mode.
inline constexpr const char *update_advanced_suffix = "&modo=avancado";
// Answers of the update check.
inline constexpr const char *update_answer_ok = "ok";
inline constexpr const char *update_new_version_marker = "novaver";
inline constexpr const char *update_error_marker = "#erro#";

// The manual check's boxes and label texts.
inline constexpr const char *update_failed_text = "Erro na verificação da versão actual.";
inline constexpr const char *update_failed_caption = "Erro na ligação.";
inline constexpr const char *update_latest_text = "Está a usar a última versão do Corvelo.";
inline constexpr const char *update_situation_latest = "Tem a versão mais recente.";
inline constexpr const char *update_situation_newer = "Há uma versão mais recente para transferir.";

// The old-version notice and the download page it offers.
inline constexpr const char *old_version_text = "Está a usar uma versão antiga do Corvelo.";
inline constexpr const char *old_version_second_line =
    "Carregue em OK para abrir a página de transferência da nova versão.";
inline constexpr const char *download_page = "https://servicos.tolmeira.pt/corvelo/transferir";

// Reading aloud: the parameter that introduces the text, and the audio file's name in the
// temporary folder.
inline constexpr const char *speech_text_parameter = "&ler_texto=";
inline constexpr const char *speech_audio_file_name = "corvelo_ouvir.som";

} // namespace corvelo::texts
