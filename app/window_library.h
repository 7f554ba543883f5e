#pragma once

// The window code lives in a module of its own (libcorvelo_window.so), which the program loads
// only when it shows a window: a quiet run maps QtCore and the core's libraries alone.

namespace corvelo {

// Loads the window module (where program_module_path, foundation/file_routines.h, puts it) and
// runs the program with its window. When the module is missing or cannot be loaded, says why on
// standard error and gives exit status 1.
int run_window_program(int argc, char **argv);

} // namespace corvelo
