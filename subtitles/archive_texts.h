#pragma once

// Fixed texts of opening subtitles out of zip and rar archives.

namespace corvelo::texts {

inline constexpr const char *zip_extension_with_dot = ".zip";
inline constexpr const char *rar_extension_with_dot = ".rar";
inline constexpr const char *srt_extension_with_dot = ".srt";
inline constexpr const char *sub_extension_with_dot = ".sub";
inline constexpr const char *first_srt_filter = "srt";
// Base name of the temporary copy when the entry's own name cannot be written.
inline constexpr const char *archive_copy_fallback_name = "legenda";

inline constexpr const char *archive_not_found_1 = "O arquivo ";
inline constexpr const char *archive_not_found_2 = " não existe.";
inline constexpr const char *archive_no_subtitle = "Não há nenhuma legenda (.srt ou .sub) no arquivo ";
inline constexpr const char *archive_nothing_chosen = "Não foi escolhida nenhuma legenda.";
inline constexpr const char *archive_nothing_read = "Não foi possível ler a legenda do arquivo: ";
inline constexpr const char *archive_damaged_1 = "O arquivo ";
inline constexpr const char *archive_damaged_2 = " está danificado ou não é um arquivo zip ou rar.";
inline constexpr const char *archive_entry_encrypted_1 = "A legenda ";
inline constexpr const char *archive_entry_encrypted_2 = " está protegida por palavra-passe e não pode ser lida.";
inline constexpr const char *archive_entry_too_large = " A legenda no arquivo: ";

} // namespace corvelo::texts
