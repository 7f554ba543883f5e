#pragma once

// Fixed texts of the settings file and the options frame.

namespace corvelo::texts {

inline constexpr const char *settings_section = "Corvelo by Tolmeira";
inline constexpr const char *settings_extension = ".ini";
// The two entries written first in every write and never read.
inline constexpr const char *settings_fixed_key_1 = "Programa";
inline constexpr const char *settings_fixed_key_2 = "Versao";

} // namespace corvelo::texts
