#pragma once

// The program's fixed texts (the *_texts.h headers) are UTF-8 `const char *` constants;
// to_qstring turns one into the QString the program shows, compares or writes, and
// to_qstring_list a table of them into a list in the same order.

#include <QString>
#include <QStringList>

#include <cstddef>

namespace corvelo {

inline QString to_qstring(const char *text)
{
    return QString::fromUtf8(text);
}

template <std::size_t N>
QStringList to_qstring_list(const char *const (&texts)[N])
{
    QStringList list;
    list.reserve(qsizetype(N));
    for (const char *text : texts)
        list.append(to_qstring(text));
    return list;
}

} // namespace corvelo
