#pragma once

// The program with its window (the application, the main window and its message loop): the
// window library's entry. The program itself links QtCore and the core only, and loads that
// library (app/window_library.h) when it shows a window.
extern "C" int corvelo_window_main(int argc, char **argv);
