#pragma once

namespace corvelo {

// Shown in the window caption, the application title and the update request.
inline constexpr const char *version_text = "1.0 Beta 44";
inline constexpr const char *program_name = "Corvelo";

} // namespace corvelo
