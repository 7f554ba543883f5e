#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace corvelo {

// Format recognition of a subtitle text from its first non-empty lines: the SubRip or MicroDVD
// type name, or "". index_error is set when the lines end before the search does (nothing to
// recognise).
QString GetSubtitleType(const QStringList &lines, bool *index_error = nullptr);
QString GetSubtitleType(std::span<const QStringView> lines, bool *index_error = nullptr);

} // namespace corvelo
