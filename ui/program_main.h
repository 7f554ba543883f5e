#pragma once

namespace corvelo {

// The program with its window: the application, the main window and its message loop.
int program_main(int argc, char **argv);

} // namespace corvelo
