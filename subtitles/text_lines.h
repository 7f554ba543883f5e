#pragma once

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace corvelo {

// The lines of a decoded subtitle text as views into it, split at CR LF, LF or CR as
// split_text_lines splits them: what the readers and the format recognition go through.

// The views stay valid while the text lives and is not changed.
std::vector<QStringView> text_line_views(QStringView text);

// The lines of a text as views into it (split as text_line_views splits them), kept in the
// text's own spare room behind its end as far as they fit there, else in `owned`. Valid while
// the text lives and is not changed.
struct TextLines {
    std::span<const QStringView> views;
    std::vector<QStringView> owned;
};
TextLines text_lines_in_room(QString &text);

} // namespace corvelo
