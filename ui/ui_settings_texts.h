#pragma once

// Fixed texts of the settings file and the options frame.

namespace corvelo::texts {

inline constexpr const char *settings_section = "Corvelo by Tolmeira";
inline constexpr const char *settings_extension = ".ini";
// The two entries written first in every write and never read.
inline constexpr const char *settings_fixed_key_1 = "Programa";
inline constexpr const char *settings_fixed_key_2 = "Versao";
// %1: why the file was not read (a sentence that names it).
inline constexpr const char *settings_read_failed = "%1 As opções ficam com os valores predefinidos.";

} // namespace corvelo::texts

namespace corvelo::texts {

// Options frame.
inline constexpr const char *status_fixed_text = "Corvelo — revisor de legendas — versão ";
inline constexpr const char *hint_rodape = "Mostrar a descrição dos botões na barra de estado";
inline constexpr const char *hint_update = "Verificar agora se há uma versão mais recente do programa";
inline constexpr const char *backup_folder_title = "Escolha a pasta para as cópias de segurança";
inline constexpr const char *update_situation_initial = "Clique em verificar para saber";
inline constexpr const char *settings_write_failed = "Não foi possível guardar as opções em %1:\n%2";

} // namespace corvelo::texts
