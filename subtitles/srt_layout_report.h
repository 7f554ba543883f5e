#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace corvelo {

// Longest line, without its tag spans, that the layout check accepts.
inline constexpr int layout_max_line_length = 42;

class TextPieces;

// Checks the layout of one SubRip block (n: running number of the block read; text: its
// lines joined by "|"). A block with findings appends an empty item and its entry to report;
// the entry is cut from pieces when given.
void check_block_layout_errors(QStringList &report, int n, const QString &start,
                               const QString &end, const QString &text, TextPieces *pieces = nullptr);

// Whether the block gives any finding (the entry check_block_layout_errors would add).
bool block_has_layout_findings(const QString &text);

// The report as the label's click shows it: every item followed by CR LF, trimmed.
QString other_errors_report_text(const QStringList &report);

// The layout report of a loaded subtitle: its items as check_block_layout_errors appends them,
// block after block. A reader hands it the blocks it read (the lists of their times and texts,
// from the first block that has a finding on) and the entries are written when the items are
// first asked for: most opens never show the report. The lists are shared copies, so the
// report stays that of the blocks as they were read whatever is done to the subtitle's lists
// afterwards. Not to be asked from two threads at once.
class LayoutReport {
public:
    LayoutReport() = default;
    LayoutReport(QStringList items); // items written already (not explicit: a list is a report)

    bool isEmpty() const;
    const QStringList &items() const;
    qsizetype size() const { return items().size(); }
    const QString &at(qsizetype i) const { return items().at(i); }
    void clear();

    // Blocks first.. of the lists (item k of each is a block), numbered from first_number, of
    // which block `first` has a finding (block_has_layout_findings): their entries follow the
    // items there are.
    void add_blocks(const QStringList &starts, const QStringList &ends, const QStringList &texts, qsizetype first,
                    int first_number);

private:
    struct Blocks {
        QStringList starts, ends, texts;
        qsizetype first;
        int first_number;
    };
    mutable QStringList items_;
    mutable std::vector<Blocks> blocks_; // entries not written yet, after items_
};

} // namespace corvelo
