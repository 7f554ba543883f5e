#include "app/window_library.h"

#include "app/app_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"

#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

// Set by the build.
#ifndef CORVELO_WINDOW_LIBRARY_NAME
#define CORVELO_WINDOW_LIBRARY_NAME "libcorvelo_window.so"
#endif

namespace corvelo {

namespace {

void say_error(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

} // namespace

int run_window_program(int argc, char **argv)
{
    const QString path = program_module_path(QStringLiteral(CORVELO_WINDOW_LIBRARY_NAME));
    if (!QFileInfo(path).isFile()) {
        say_error(to_qstring(texts::window_library_missing).arg(path));
        return 1;
    }
    // Every symbol bound now: a library that does not fit this program fails here, with a reason.
    QLibrary library(path);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    using Entry = int (*)(int, char **);
    Entry entry = library.load() ? reinterpret_cast<Entry>(library.resolve("corvelo_window_main")) : nullptr;
    if (!entry) {
        say_error(to_qstring(texts::window_library_failed).arg(path, library.errorString()));
        return 1;
    }
    // The library stays loaded until the process ends (its objects may outlive this call).
    return entry(argc, argv);
}

} // namespace corvelo
