#pragma once

// The program's fixed texts (the *_texts.h headers) are UTF-8 `const char *` constants;
// to_qstring turns one into the QString the program shows, compares or writes.

#include <QString>

namespace corvelo {

inline QString to_qstring(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace corvelo
