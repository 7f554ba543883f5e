#include "foundation/aho_corasick.h"

#include <algorithm>

namespace corvelo {

void AhoCorasick::build(const QStringList &patterns)
{
    nodes_.clear();
    edges_.clear();
    dense_row_.clear();
    dense_.clear();
    report_.clear();
    class_block_.assign(256, 0);
    class_units_.assign(256, 0);
    pattern_length_.assign(patterns.size(), 0);
    next_same_.assign(patterns.size(), -1);

    // Insert in sorted order: a pattern then shares with the trie exactly its common prefix
    // with the previous one, and every new edge of a state is larger than its older ones, so
    // children can be kept as sibling chains that are already in order.
    std::vector<int> order;
    order.reserve(patterns.size());
    for (qsizetype id = 0; id < patterns.size(); ++id) {
        pattern_length_[id] = int(patterns[id].size());
        if (!patterns[id].isEmpty())
            order.push_back(int(id));
    }
    auto units_less = [&](int a, int b) {
        const QString &x = patterns[a], &y = patterns[b];
        const QChar *px = x.constData(), *py = y.constData();
        return std::lexicographical_compare(px, px + x.size(), py, py + y.size(),
                                            [](QChar l, QChar r) { return l.unicode() < r.unicode(); });
    };
    std::stable_sort(order.begin(), order.end(), units_less);

    // Classes in unit order, so that edges sorted by unit are sorted by class too. The table
    // from unit to class has a block of 256 units for each block that some pattern uses; the
    // others share the first block, all zeros.
    // The units used are marked in a table of every unit, then read in order (no sort).
    std::vector<char> used(0x10000, 0);
    std::size_t total_units = 0;
    for (const int id : order) {
        total_units += std::size_t(patterns[id].size());
        for (QChar c : patterns[id])
            used[c.unicode()] = 1;
    }
    class_count_ = 1;
    for (uint32_t u = 0; u < 0x10000; ++u) {
        if (!used[u])
            continue;
        uint32_t &block = class_block_[u >> 8];
        if (block == 0) {
            block = uint32_t(class_units_.size());
            class_units_.resize(class_units_.size() + 256, 0);
        }
        class_units_[block + (u & 0xFF)] = uint16_t(class_count_++);
    }
    nodes_.reserve(total_units + 1);

    std::vector<int> first_child(1, -1), last_child(1, -1), next_sibling(1, -1);
    std::vector<uint16_t> unit_of(1, 0);
    std::vector<int> last_same(1, -1);
    nodes_.emplace_back();
    std::vector<int> path(1, 0); // states along the previous pattern
    const QString *previous = nullptr;
    for (const int id : order) {
        const QString &p = patterns[id];
        qsizetype common = 0;
        if (previous) {
            const qsizetype limit = std::min(previous->size(), p.size());
            while (common < limit && previous->at(common) == p.at(common))
                ++common;
        }
        path.resize(common + 1);
        int state = path[common];
        for (qsizetype d = common; d < p.size(); ++d) {
            const int fresh = int(nodes_.size());
            nodes_.emplace_back();
            first_child.push_back(-1);
            last_child.push_back(-1);
            next_sibling.push_back(-1);
            unit_of.push_back(class_of(p.at(d).unicode()));
            last_same.push_back(-1);
            if (last_child[state] < 0)
                first_child[state] = fresh;
            else
                next_sibling[last_child[state]] = fresh;
            last_child[state] = fresh;
            state = fresh;
            path.push_back(state);
        }
        Node &n = nodes_[state];
        n.terminal = true;
        if (n.first_pattern < 0)
            n.first_pattern = id;
        else
            next_same_[last_same[state]] = id;
        last_same[state] = id;
        previous = &p;
    }

    // Flatten the sibling chains into one edge array, node by node.
    edges_.reserve(nodes_.size());
    for (std::size_t s = 0; s < nodes_.size(); ++s) {
        nodes_[s].first_edge = int(edges_.size());
        for (int c = first_child[s]; c >= 0; c = next_sibling[c])
            edges_.push_back(Edge{unit_of[c], c});
        nodes_[s].edge_count = int(edges_.size()) - nodes_[s].first_edge;
    }

    // Breadth-first order, with each state's depth.
    std::vector<int> bfs;
    std::vector<int> depth(nodes_.size(), 0);
    bfs.reserve(nodes_.size());
    bfs.push_back(0);
    for (std::size_t k = 0; k < bfs.size(); ++k) {
        const Node &n = nodes_[bfs[k]];
        for (int e = 0; e < n.edge_count; ++e) {
            const int v = edges_[n.first_edge + e].target;
            depth[v] = depth[bfs[k]] + 1;
            bfs.push_back(v);
        }
    }

    // The shallow states get complete transition rows (most of a search runs near the root,
    // and every failure chain ends there); a budget keeps the table small.
    constexpr std::size_t dense_budget = 1024u * 1024; // entries
    int dense_depth = 0;
    for (int d = 1; d <= 3; ++d) {
        std::size_t count = 0;
        for (const int v : bfs)
            if (depth[v] <= d)
                ++count;
        if (count * class_count_ > dense_budget)
            break;
        dense_depth = d;
    }
    dense_row_.assign(nodes_.size(), -1);
    std::size_t rows = 0;
    for (const int v : bfs)
        if (depth[v] <= dense_depth)
            dense_row_[v] = int(rows++);
    dense_.assign(rows * class_count_, 0);

    // Failure and output links and the dense rows, breadth first: a state's failure state is
    // shallower, so its links and row are ready.
    for (const int u : bfs) {
        Node &nu = nodes_[u];
        const int row = dense_row_[u];
        if (row >= 0) {
            int *r = dense_.data() + std::size_t(row) * class_count_;
            if (u == 0) {
                for (int e = 0; e < nu.edge_count; ++e)
                    r[edges_[nu.first_edge + e].cls] = edges_[nu.first_edge + e].target;
            } else {
                const int *fr = dense_.data() + std::size_t(dense_row_[nu.fail]) * class_count_;
                std::copy(fr, fr + class_count_, r);
                for (int e = 0; e < nu.edge_count; ++e)
                    r[edges_[nu.first_edge + e].cls] = edges_[nu.first_edge + e].target;
            }
            r[0] = 0;
        }
        for (int e = 0; e < nu.edge_count; ++e) {
            const Edge edge = edges_[nu.first_edge + e];
            Node &v = nodes_[edge.target];
            const int f = u == 0 ? 0 : step_class(nu.fail, edge.cls);
            v.fail = f;
            v.output = nodes_[f].terminal ? f : nodes_[f].output;
        }
    }
    report_.resize(nodes_.size());
    for (std::size_t v = 0; v < nodes_.size(); ++v)
        report_[v] = nodes_[v].terminal ? int(v) : nodes_[v].output;
}

int AhoCorasick::child(int state, uint16_t cls) const
{
    const Node &n = nodes_[state];
    const Edge *b = edges_.data() + n.first_edge;
    const Edge *e = b + n.edge_count;
    if (n.edge_count <= 8) {
        for (const Edge *p = b; p != e; ++p)
            if (p->cls == cls)
                return p->target;
        return -1;
    }
    const Edge *p = std::lower_bound(b, e, cls,
                                     [](const Edge &x, uint16_t v) { return x.cls < v; });
    return (p != e && p->cls == cls) ? p->target : -1;
}

QVector<AhoCorasick::Match> AhoCorasick::find_all(QStringView text) const
{
    QVector<Match> out;
    for_each_match(text, [&](int id, qsizetype start) { out.append(Match{id, start}); });
    return out;
}

void AhoCorasick::mark_present(QStringView text, std::vector<char> &present) const
{
    if (present.size() < pattern_length_.size())
        present.resize(pattern_length_.size(), 0);
    if (nodes_.empty())
        return;
    std::vector<char> seen(nodes_.size(), 0);
    int state = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        state = step(state, text[i].unicode());
        for (int n = report_[state]; n > 0 && !seen[n];
             n = nodes_[n].output) {
            seen[n] = 1;
            for (int id = nodes_[n].first_pattern; id >= 0; id = next_same_[id])
                present[id] = 1;
        }
    }
}

} // namespace corvelo
