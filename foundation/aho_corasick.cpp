#include "foundation/aho_corasick.h"

#include <algorithm>
#include <deque>

namespace corvelo {

void AhoCorasick::build(const QStringList &patterns)
{
    nodes_.clear();
    edges_.clear();
    root_.clear();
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
        return std::lexicographical_compare(x.utf16(), x.utf16() + x.size(), y.utf16(),
                                            y.utf16() + y.size());
    };
    std::stable_sort(order.begin(), order.end(), units_less);

    std::vector<int> first_child(1, -1), last_child(1, -1), next_sibling(1, -1);
    std::vector<char16_t> unit_of(1, 0);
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
            unit_of.push_back(p.at(d).unicode());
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

    root_.assign(0x10000, 0);
    {
        const Node &r = nodes_[0];
        for (int k = 0; k < r.edge_count; ++k)
            root_[edges_[r.first_edge + k].unit] = edges_[r.first_edge + k].target;
    }

    // Failure and output links, breadth first.
    std::deque<int> queue;
    {
        const Node &r = nodes_[0];
        for (int k = 0; k < r.edge_count; ++k) {
            const int v = edges_[r.first_edge + k].target;
            nodes_[v].fail = 0;
            nodes_[v].output = 0;
            queue.push_back(v);
        }
    }
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        const Node nu = nodes_[u];
        for (int k = 0; k < nu.edge_count; ++k) {
            const Edge e = edges_[nu.first_edge + k];
            const int f = step(nu.fail, e.unit);
            Node &v = nodes_[e.target];
            v.fail = f;
            v.output = nodes_[f].terminal ? f : nodes_[f].output;
            queue.push_back(e.target);
        }
    }
}

int AhoCorasick::child(int state, char16_t unit) const
{
    const Node &n = nodes_[state];
    const Edge *b = edges_.data() + n.first_edge;
    const Edge *e = b + n.edge_count;
    if (n.edge_count <= 8) {
        for (const Edge *p = b; p != e; ++p)
            if (p->unit == unit)
                return p->target;
        return -1;
    }
    const Edge *p = std::lower_bound(b, e, unit,
                                     [](const Edge &x, char16_t v) { return x.unit < v; });
    return (p != e && p->unit == unit) ? p->target : -1;
}

int AhoCorasick::root_child(char16_t unit) const
{
    const int c = child(0, unit);
    return c < 0 ? 0 : c;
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
        for (int n = nodes_[state].terminal ? state : nodes_[state].output; n > 0 && !seen[n];
             n = nodes_[n].output) {
            seen[n] = 1;
            for (int id = nodes_[n].first_pattern; id >= 0; id = next_same_[id])
                present[id] = 1;
        }
    }
}

} // namespace corvelo
