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
// shown_name, when given, stands for the file in messages.
int run_quiet(const QString &file, const QString &shown_name = QString());

// A command-line argument as a name the program can open: its text when the bytes decode
// without loss. A name in another encoding (Latin-1 bytes under a UTF-8 locale) that names an
// existing file gives a link to that file in the private temporary folder, named with the
// bytes read as Windows-1252, and *shown_name that name with its folder; "" in *shown_name
// otherwise.
QString name_of_argument(const QByteArray &argument, QString *shown_name);

} // namespace corvelo
