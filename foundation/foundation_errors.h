#pragma once

#include <QString>
#include <stdexcept>

namespace corvelo {

// Raised by abort_with_error to abandon the operation under way; what() is the message the
// caller's handler shows.
class OperationAborted : public std::runtime_error {
public:
    OperationAborted();
};

// Raised by the file routines that report a failure to their caller (append_line_to_file,
// file_looks_utf8, file_crc32_hex, save_resource_to_file).
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace corvelo
