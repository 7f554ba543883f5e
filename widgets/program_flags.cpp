/*
 * Keeps the process's single flag set as a function-local static, created on first use, and resets
 * every flag to false.
 */
#include "widgets/program_flags.h"

namespace corvelo {

ProgramFlags &flags()
{
    static ProgramFlags instance;
    return instance;
}

void reset_flags()
{
    ProgramFlags &f = flags();
    f.advanced_mode = false;
    f.quiet_mode = false;
    f.options_changed = false;
    f.dictionary_mode = false;
    f.ignore_curly_tags = false;
    f.ignore_angle_tags = false;
    f.messages_suppressed = false;
    f.stop_analysis_requested = false;
}

} // namespace corvelo
