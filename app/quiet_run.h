#pragma once

#include <QString>

namespace corvelo {

// Exit statuses of a quiet run.
enum QuietExit {
    quiet_ok = 0,
    quiet_file_missing = 2,
    quiet_open_failed = 3,
    quiet_analysis_failed = 4,
};

// "corvelo FILE -q": opens the file, stores and applies "Rápida", analyses it for Brazilian
// words and writes the report in the program folder. On success prints the report's path on
// standard output; otherwise the reason on standard error. Creates no widget.
int run_quiet(const QString &file);

} // namespace corvelo
