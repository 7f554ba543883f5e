#pragma once

#include <QByteArray>
#include <QByteArrayView>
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
//
// The whole automaton is one flat block of bytes (image()), so that it can be written at
// build time and searched in place later (attach()) without being rebuilt.
class AhoCorasick {
public:
    struct Match {
        int pattern;      // id of the pattern
        qsizetype start;  // 0-based index of its first unit in the text
    };

    AhoCorasick() = default;
    explicit AhoCorasick(const QStringList &patterns) { build(patterns); }

    void build(const QStringList &patterns);
    int pattern_count() const { return pattern_count_; }
    bool empty() const { return pattern_count_ == 0; }

    // The bytes of the automaton, as attach() takes them back (valid while it lives).
    QByteArrayView image() const { return QByteArrayView(image_, image_size_); }
    // Searches in place over the `size` bytes at `data`, an image() written by the same
    // build of the program (8-byte aligned). `keeper` holds the bytes when they do not live
    // as long as the program. False, leaving the automaton empty, when the bytes are not one.
    bool attach(const char *data, qsizetype size, QByteArray keeper = QByteArray());

    // True when every link of the attached image stays in range and leads towards the root,
    // so that a search can neither run out of it nor loop (one pass over the image; for
    // bytes that did not come from this build).
    bool check() const;

    // Calls f(pattern, start) for every occurrence, in order of the occurrence's end; at
    // one end, longer patterns first.
    template <class F>
    void for_each_match(QStringView text, F &&f) const
    {
        if (node_count_ == 0)
            return;
        int state = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            state = step(state, text[i].unicode());
            report_all(state, i + 1, f);
        }
    }

    // The same, only for occurrences that the unit `next` follows in the text (an occurrence
    // at the very end is not reported).
    template <class F>
    void for_each_match_followed_by(QStringView text, QChar next, F &&f) const
    {
        if (node_count_ == 0)
            return;
        int state = 0;
        const qsizetype last = text.size() - 1;
        for (qsizetype i = 0; i < last; ++i) {
            state = step(state, text[i].unicode());
            if (text[i + 1] == next)
                report_all(state, i + 1, f);
        }
    }

    // Every occurrence, as for_each_match reports them.
    QVector<Match> find_all(QStringView text) const;

    // Sets present[first_id + id] = 1 for every pattern that occurs in the text (present is
    // resized to first_id + pattern_count() when smaller; marks already set stay). Linear in
    // the text: each state's output chain is walked once per call.
    void mark_present(QStringView text, std::vector<char> &present, int first_id = 0) const;

private:
    // The shallow states (every state up to a depth that a budget allows) come first, in
    // breadth-first order, each with a complete row of transitions. Every deeper subtree
    // follows in depth-first order, the child with the largest subtree first: that child is
    // the next state, so that a walk down a word mostly reads memory in order; the other
    // children are extra edges.
    struct Node {
        int32_t fail;
        int32_t output;      // nearest proper suffix state that ends a pattern (0: none)
        int32_t first_extra; // extra edges from first_extra to the next state's first_extra
        uint16_t cls;        // class of the unit that leads into the state
        uint16_t flags;      // has_child, ends_pattern
    };
    struct Edge {
        uint16_t cls;
        uint16_t unused;
        int32_t target;
    };
    struct Header;
    struct Builder; // the steps of build()
    static constexpr uint16_t has_child = 1;
    static constexpr uint16_t ends_pattern = 2;
    // A dense transition holds its target state, and its sign bit when the target reports.
    static constexpr int32_t target_bits = 0x7fffffff;

    // The first state of the output chain of a state: itself when a pattern ends there.
    int report(int state) const
    {
        return (nodes_[state].flags & ends_pattern) ? state : nodes_[state].output;
    }

    template <class F>
    void report_all(int state, qsizetype end, F &f) const
    {
        for (int n = report(state); n > 0; n = nodes_[n].output)
            for (int id = first_pattern_[n]; id >= 0; id = next_same_[id])
                f(id, end - pattern_length_[id]);
    }

    // Units are searched by their class: 0 for a unit no pattern holds, else 1 + its rank.
    // The classes of the 256 units that share a high byte form a block; most high bytes share
    // the block of zeros.
    uint16_t class_of(char16_t unit) const
    {
        return class_blocks_[std::size_t(block_of_[unit >> 8]) * 256 + (unit & 0xff)];
    }
    int child(int state, uint16_t cls) const
    {
        const Node &n = nodes_[state];
        if ((n.flags & has_child) && nodes_[state + 1].cls == cls)
            return state + 1;
        const Edge *b = edges_ + n.first_extra, *e = edges_ + nodes_[state + 1].first_extra;
        for (const Edge *p = b; p != e && p->cls <= cls; ++p)
            if (p->cls == cls)
                return p->target;
        return -1;
    }
    int step(int state, char16_t unit) const
    {
        const uint16_t cls = class_of(unit);
        return cls == 0 ? 0 : step_class(state, cls);
    }
    int step_class(int state, uint16_t cls) const
    {
        for (;;) {
            if (state < dense_rows_)
                return dense_[std::size_t(state) * class_count_ + cls] & target_bits;
            const int c = child(state, cls);
            if (c >= 0)
                return c;
            state = nodes_[state].fail;
        }
    }
    void clear();

    QByteArray storage_;                  // holds the image when it is not static
    const char *image_ = nullptr;
    qsizetype image_size_ = 0;
    const uint16_t *block_of_ = nullptr;  // high byte -> block, 256 entries
    const uint16_t *class_blocks_ = nullptr; // block_count_ blocks of 256 classes; block 0 is zeros
    const Node *nodes_ = nullptr;         // node_count_ + 1 (the last one closes the edge ranges)
    const Edge *edges_ = nullptr;         // extra edges, by state, each state's sorted by class
    const int32_t *first_pattern_ = nullptr; // first pattern id ending at each state, or -1
    const int32_t *dense_ = nullptr;      // complete transitions of the first dense_rows_ states
    const int32_t *pattern_length_ = nullptr;
    const int32_t *next_same_ = nullptr;  // next pattern id ending at the same state, or -1
    int block_count_ = 0;
    int node_count_ = 0;
    int edge_count_ = 0;
    int class_count_ = 0;                 // classes, 0 included
    int dense_rows_ = 0;
    int pattern_count_ = 0;
    int max_length_ = 0;                  // of the longest pattern
};

} // namespace corvelo
