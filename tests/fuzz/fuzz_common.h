#pragma once

// What the fuzz targets share: a check that stops the run, a private folder, and writing the
// input there as a file.
#include "foundation/ui_services.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Stops the run, saying which check failed.
inline void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

// A folder of this run, and quiet ui services that keep no messages.
inline const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static corvelo::QuietUiServices *quiet = [] {
        auto *q = new corvelo::QuietUiServices;
        q->echo_to_stderr = false;
        corvelo::set_ui(q);
        return q;
    }();
    quiet->messages.clear();
    return dir;
}

inline QString write_input(const QString &name, const QByteArray &bytes)
{
    const QString path = folder().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    return path;
}

} // namespace fuzz
