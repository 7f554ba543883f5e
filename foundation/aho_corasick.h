#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <cstdint>
#include <vector>

namespace corvelo {

// A multi-pattern search automaton over UTF-16 units. Build it once over a set of
// patterns (pattern id = index in the list; equal patterns keep their own ids; empty
// patterns never match), then run it over any number of texts: one pass per text reports
// every occurrence of every pattern, overlapping ones included. Matching is exact (compare
// texts you have lower-cased alike). A built automaton is read-only: several threads may
// search with it at once.
class AhoCorasick {
public:
    struct Match {
        int pattern;      // id of the pattern
        qsizetype start;  // 0-based index of its first unit in the text
    };

    AhoCorasick() = default;
    explicit AhoCorasick(const QStringList &patterns) { build(patterns); }

    void build(const QStringList &patterns);
    int pattern_count() const { return int(pattern_length_.size()); }
    bool empty() const { return pattern_length_.empty(); }

    // Calls f(pattern, start) for every occurrence, in order of the occurrence's end; at
    // one end, longer patterns first.
    template <class F>
    void for_each_match(QStringView text, F &&f) const
    {
        if (nodes_.empty())
            return;
        int state = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            state = step(state, text[i].unicode());
            for (int n = report_[state]; n > 0;
                 n = nodes_[n].output) {
                for (int id = nodes_[n].first_pattern; id >= 0; id = next_same_[id])
                    f(id, i + 1 - pattern_length_[id]);
            }
        }
    }

    // The same, only for occurrences that the unit `next` follows in the text (an occurrence
    // at the very end is not reported).
    template <class F>
    void for_each_match_followed_by(QStringView text, QChar next, F &&f) const
    {
        if (nodes_.empty())
            return;
        int state = 0;
        const qsizetype last = text.size() - 1;
        for (qsizetype i = 0; i < last; ++i) {
            state = step(state, text[i].unicode());
            if (text[i + 1] != next)
                continue;
            for (int n = report_[state]; n > 0;
                 n = nodes_[n].output) {
                for (int id = nodes_[n].first_pattern; id >= 0; id = next_same_[id])
                    f(id, i + 1 - pattern_length_[id]);
            }
        }
    }

    // Every occurrence, as for_each_match reports them.
    QVector<Match> find_all(QStringView text) const;

    // Sets present[id] = 1 for every pattern that occurs in the text (present is resized to
    // pattern_count() when smaller; marks already set stay). Linear in the text: each
    // state's output chain is walked once per call.
    void mark_present(QStringView text, std::vector<char> &present) const;

private:
    struct Node {
        int first_edge = 0;    // edges_[first_edge .. first_edge + edge_count)
        int edge_count = 0;
        int fail = 0;
        int output = 0;        // nearest proper suffix state that ends a pattern (0: none)
        int first_pattern = -1;
        bool terminal = false; // some pattern ends here
    };
    struct Edge {
        uint16_t cls;
        int target;
    };

    // Units are searched by their class: 0 for a unit no pattern holds, else 1 + its rank.
    int child(int state, uint16_t cls) const;
    int step(int state, char16_t unit) const
    {
        const uint16_t cls = class_of(unit);
        return cls == 0 ? 0 : step_class(state, cls);
    }
    int step_class(int state, uint16_t cls) const
    {
        for (;;) {
            const int row = dense_row_[state];
            if (row >= 0)
                return dense_[std::size_t(row) * class_count_ + cls];
            const int c = child(state, cls);
            if (c >= 0)
                return c;
            state = nodes_[state].fail;
        }
    }

    std::vector<Node> nodes_;
    std::vector<Edge> edges_;          // sorted by unit within each node
    uint16_t class_of(char16_t unit) const { return class_units_[class_block_[unit >> 8] + (unit & 0xFF)]; }
    std::vector<uint32_t> class_block_; // unit >> 8 -> offset of its block in class_units_
    std::vector<uint16_t> class_units_; // blocks of 256 classes; block 0 all zeros
    std::size_t class_count_ = 0;      // classes, 0 included
    std::vector<int> dense_row_;       // state -> row of dense_, or -1
    std::vector<int> report_;          // state -> first state of its output chain (0: none)
    std::vector<int> dense_;           // complete transitions of the shallow states
    std::vector<int> pattern_length_;
    std::vector<int> next_same_;       // next pattern id ending at the same state, or -1
};

} // namespace corvelo
