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

    // Sets present[id] = 1 for every pattern that occurs in the text (present is resized to
    // pattern_count() when smaller; marks already set stay). Linear in the text: each
    // state's output chain is walked once per call.
    void mark_present(QStringView text, std::vector<char> &present) const;

private:
    // States are numbered breadth first, so the children of a state are consecutive states
    // (from first_child to the next state's first_child) and the shallow states come first.
    struct Node {
        int32_t first_child;
        int32_t fail;
        int32_t report; // first state of its output chain: itself when a pattern ends here (0: none)
        int32_t output; // nearest proper suffix state that ends a pattern (0: none)
    };
    struct Header;

    template <class F>
    void report_all(int state, qsizetype end, F &f) const
    {
        for (int n = nodes_[state].report; n > 0; n = nodes_[n].output)
            for (int id = first_pattern_[n]; id >= 0; id = next_same_[id])
                f(id, end - pattern_length_[id]);
    }

    // Units are searched by their class: 0 for a unit no pattern holds, else 1 + its rank.
    int child(int state, uint16_t cls) const;
    int step(int state, char16_t unit) const
    {
        const uint16_t cls = class_of_[unit];
        return cls == 0 ? 0 : step_class(state, cls);
    }
    int step_class(int state, uint16_t cls) const
    {
        for (;;) {
            if (state < dense_rows_)
                return dense_[std::size_t(state) * class_count_ + cls];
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
    const uint16_t *class_of_ = nullptr;  // unit -> class, 0x10000 entries
    const Node *nodes_ = nullptr;         // node_count_ + 1 (the last one closes the child ranges)
    const uint16_t *node_class_ = nullptr; // class of the unit that leads into each state
    const int32_t *first_pattern_ = nullptr; // first pattern id ending at each state, or -1
    const int32_t *dense_ = nullptr;      // complete transitions of the first dense_rows_ states
    const int32_t *pattern_length_ = nullptr;
    const int32_t *next_same_ = nullptr;  // next pattern id ending at the same state, or -1
    int node_count_ = 0;
    int class_count_ = 0;                 // classes, 0 included
    int dense_rows_ = 0;
    int pattern_count_ = 0;
};

} // namespace corvelo
