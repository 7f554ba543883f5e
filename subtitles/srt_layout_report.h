#pragma once

#include <QString>
#include <QStringList>

namespace corvelo {

// Longest line, without its tag spans, that the layout check accepts.
inline constexpr int layout_max_line_length = 42;

class TextPieces;

// Checks the layout of one SubRip block (n: running number of the block read; text: its
// lines joined by "|"). A block with findings appends an empty item and its entry to report;
// the entry is cut from pieces when given.
void check_block_layout_errors(QStringList &report, int n, const QString &start,
                               const QString &end, const QString &text, TextPieces *pieces = nullptr);

// The report as the label's click shows it: every item followed by CR LF, trimmed.
QString other_errors_report_text(const QStringList &report);

} // namespace corvelo
