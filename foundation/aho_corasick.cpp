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

    // The trie, with per-node edge lists while it grows.
    std::vector<std::vector<Edge>> grow(1);
    nodes_.emplace_back();
    std::vector<int> last_same; // last id on each state's same-end chain
    last_same.push_back(-1);
    for (qsizetype id = 0; id < patterns.size(); ++id) {
        const QString &p = patterns[id];
        pattern_length_[id] = int(p.size());
        if (p.isEmpty())
            continue;
        int state = 0;
        for (QChar qc : p) {
            const char16_t u = qc.unicode();
            std::vector<Edge> &edges = grow[state];
            auto it = std::lower_bound(edges.begin(), edges.end(), u,
                                       [](const Edge &e, char16_t v) { return e.unit < v; });
            if (it != edges.end() && it->unit == u) {
                state = it->target;
            } else {
                const int fresh = int(nodes_.size());
                edges.insert(it, Edge{u, fresh});
                nodes_.emplace_back();
                grow.emplace_back();
                last_same.push_back(-1);
                state = fresh;
            }
        }
        Node &n = nodes_[state];
        n.terminal = true;
        if (n.first_pattern < 0)
            n.first_pattern = int(id);
        else
            next_same_[last_same[state]] = int(id);
        last_same[state] = int(id);
    }

    // Flatten the edges, node by node.
    std::size_t total = 0;
    for (const auto &e : grow)
        total += e.size();
    edges_.reserve(total);
    for (std::size_t s = 0; s < grow.size(); ++s) {
        nodes_[s].first_edge = int(edges_.size());
        nodes_[s].edge_count = int(grow[s].size());
        edges_.insert(edges_.end(), grow[s].begin(), grow[s].end());
    }
    grow.clear();
    grow.shrink_to_fit();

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
