#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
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
            for (int n = nodes_[state].terminal ? state : nodes_[state].output; n > 0;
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
        char16_t unit;
        int target;
    };

    int child(int state, char16_t unit) const;
    int step(int state, char16_t unit) const
    {
        if (state == 0)
            return unit < root_.size() ? root_[unit] : root_child(unit);
        for (;;) {
            const int c = child(state, unit);
            if (c >= 0)
                return c;
            if (state == 0)
                return 0;
            state = nodes_[state].fail;
            if (state == 0)
                return unit < root_.size() ? root_[unit] : root_child(unit);
        }
    }
    int root_child(char16_t unit) const;

    std::vector<Node> nodes_;
    std::vector<Edge> edges_;          // sorted by unit within each node
    std::vector<int> root_;            // direct transitions of the root for small units
    std::vector<int> pattern_length_;
    std::vector<int> next_same_;       // next pattern id ending at the same state, or -1
};

} // namespace corvelo
