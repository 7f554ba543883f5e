#pragma once

// Fixed texts of the timing converter and the SAMI routines.
namespace corvelo::converter_texts {

// --- MicroDVD style tokens and the SubRip tags they stand for --------------------------------
// A MicroDVD style lasts to the end of its line: the closing tag has no token of its own
// (an empty token), so it is dropped on the way to MicroDVD and written at the end of every
// styled line on the way back.
inline constexpr const char *microdvd_token_1 = "{y:i}";
inline constexpr const char *microdvd_token_2 = "";
inline constexpr const char *subrip_tag_1 = "<i>";
inline constexpr const char *subrip_tag_2 = "</i>";

// --- SAMI ----------------------------------------------------------------------------------
// Line breaks, each replaced by "|" as written (case kept).
inline constexpr const char *sami_break_tags[4] = {"<br>", "<BR>", "<br/>", "<br />"};
inline constexpr const char *sami_space_entity = "&nbsp;";
// Searched in the lower-cased line; the milliseconds follow it directly.
inline constexpr const char *sami_sync_tag = "<sync start=";

// --- The window ----------------------------------------------------------------------------
inline constexpr const char *frame_rate_items[8] = {"15", "20", "23,976", "23,978", "24", "25", "29,97", "30"};
inline constexpr int frame_rate_default_index = 5; // "25"

} // namespace corvelo::converter_texts
