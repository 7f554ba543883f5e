#pragma once

#include "foundation/program_mode.h"

#include <atomic>

namespace corvelo {

// The window program's flags, read by the main window, the tools and the start-up. One
// instance per process. The core never reads them: it is given the mode (mode()) as a value.
struct ProgramFlags {
    bool advanced_mode = false;
    bool quiet_mode = false;
    bool options_changed = false;
    bool dictionary_mode = false;
    bool ignore_curly_tags = false;
    bool ignore_angle_tags = false;
    // Plain messages of the add-word frame are no longer shown.
    bool messages_suppressed = false;
    // Set by the stop button on the main thread, read by the worker once per subtitle.
    std::atomic<bool> stop_analysis_requested{false};

    ProgramMode mode() const { return {advanced_mode, dictionary_mode, quiet_mode}; }
};

ProgramFlags &flags();

// Puts every flag back to its start-up value (tests).
void reset_flags();

} // namespace corvelo
