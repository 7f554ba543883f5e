#pragma once

namespace corvelo {

// The program with its window: the application, the main window and its message loop.
int program_main(int argc, char **argv);

} // namespace corvelo

// The same as the window library's entry: the program itself links QtCore and the core only,
// and loads that library (app/window_library.h) when it shows a window.
extern "C" int corvelo_window_main(int argc, char **argv);
