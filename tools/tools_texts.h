/*
 * Compile-time string constants only, with no code; the entries starting ":/" are Qt resource
 * paths, read from the resources built into the program.
 */
#pragma once
// Fixed texts of the About box, the video-information window and the file association
// (UTF-8).

namespace corvelo::texts {

// ---- The About box -------------------------------------------------------------------------
inline constexpr const char *about_caption = "Acerca";
inline constexpr const char *about_product = "Corvelo";
// The caption stands alone beside a field, while the prefix ends in a space and goes before the
// version text on one line.
inline constexpr const char *about_version_caption = "Versão:";
inline constexpr const char *about_version_prefix = "Versão: ";
inline constexpr const char *about_free_program = "Programa gratuito";
inline constexpr const char *about_site_caption = "Site:";
inline constexpr const char *about_site_text = "corvelo.pt";
inline constexpr const char *about_site_link = "https://corvelo.pt/";
inline constexpr const char *about_copy = "Copiar";
// The "&" marks the next letter as the button's keyboard mnemonic in Qt.
inline constexpr const char *about_back = "&Voltar";
// The badge words looked for in the lower-cased version text, and their pictures.
inline constexpr const char *about_badge_word_1 = "beta";
inline constexpr const char *about_badge_word_2 = "alfa";
inline constexpr const char *about_badge_picture_1 = ":/tools/resources/about_badge_beta.png";
inline constexpr const char *about_badge_picture_2 = ":/tools/resources/about_badge_alfa.png";
inline constexpr const char *about_logo_picture = ":/tools/resources/about_logo.png";
inline constexpr const char *about_tune = ":/tools/resources/about_tune.xm";
// The credit lines (data/words): "{versão}" stands for the version text.
inline constexpr const char *about_credits_list = "about_credits";
inline constexpr const char *about_credits_version = "{versão}";

// ---- The video-information window -----------------------------------------------------------
inline constexpr const char *video_caption = "Vídeo Info";
inline constexpr const char *video_group = "Informações Avi";
inline constexpr const char *video_file_name = "Nome do ficheiro:";
inline constexpr const char *video_codec = "Vídeo codec:";
inline constexpr const char *video_bitrate = "Vídeo bitrate:";
inline constexpr const char *audio_codec = "Audio codec:";
inline constexpr const char *audio_bitrate = "Audio bitrate:";
inline constexpr const char *video_resolution = "Resolução:";
inline constexpr const char *video_duration = "Duração:";
inline constexpr const char *video_frames = "Frames:";
inline constexpr const char *video_get_info = "Obter informações";
inline constexpr const char *video_copy = "&Copiar para clipboard";
inline constexpr const char *video_back = "&Voltar";
inline constexpr const char *video_open_title = "Escolher um vídeo AVI";
inline constexpr const char *video_no_audio = "Sem áudio";
// %1 and %2 are QString::arg places: the file's name goes in the quotes, and the reason follows
// the colon.
inline constexpr const char *video_unreadable = "Não foi possível ler o ficheiro \"%1\": %2";

} // namespace corvelo::texts
