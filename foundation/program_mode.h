#pragma once

namespace corvelo {

// The program's modes that core results depend on. The caller passes them in; the core never
// reads them from anywhere else.
struct ProgramMode {
    bool advanced = false;   // advanced mode: larger files, the advanced lists and word file
    bool dictionary = false; // "Dicionário" is ticked for the run
    bool quiet = false;      // a run without the window, for its report
};

} // namespace corvelo
