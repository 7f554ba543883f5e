#include "foundation/aho_corasick.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvelo {

struct AhoCorasick::Header {
    char magic[4];
    uint32_t version;
    int32_t node_count;
    int32_t class_count;
    int32_t dense_rows;
    int32_t pattern_count;
    int64_t reserved;
};

namespace {

constexpr char image_magic[4] = {'C', 'V', 'A', 'C'};
constexpr uint32_t image_version = 1;
constexpr std::size_t unit_count = 0x10000;

constexpr std::size_t aligned(std::size_t n)
{
    return (n + 7) & ~std::size_t(7);
}

// Where each array of the image starts, from the counts in its header.
struct Layout {
    std::size_t class_of, nodes, node_class, first_pattern, dense, pattern_length, next_same, total;

    Layout(std::size_t header, std::size_t nodes_n, std::size_t classes, std::size_t dense_rows,
           std::size_t patterns, std::size_t node_size)
    {
        class_of = aligned(header);
        nodes = aligned(class_of + unit_count * sizeof(uint16_t));
        node_class = aligned(nodes + (nodes_n + 1) * node_size);
        first_pattern = aligned(node_class + nodes_n * sizeof(uint16_t));
        dense = aligned(first_pattern + nodes_n * sizeof(int32_t));
        pattern_length = aligned(dense + dense_rows * classes * sizeof(int32_t));
        next_same = aligned(pattern_length + patterns * sizeof(int32_t));
        total = aligned(next_same + patterns * sizeof(int32_t));
    }
};

} // namespace

void AhoCorasick::clear()
{
    storage_.clear();
    image_ = nullptr;
    image_size_ = 0;
    class_of_ = nullptr;
    nodes_ = nullptr;
    node_class_ = nullptr;
    first_pattern_ = nullptr;
    dense_ = nullptr;
    pattern_length_ = nullptr;
    next_same_ = nullptr;
    node_count_ = class_count_ = dense_rows_ = pattern_count_ = 0;
}

bool AhoCorasick::attach(const char *data, qsizetype size, QByteArray keeper)
{
    clear();
    if (!data || size < qsizetype(sizeof(Header)) || reinterpret_cast<quintptr>(data) % 8 != 0)
        return false;
    Header h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, image_magic, sizeof h.magic) != 0 || h.version != image_version
        || h.node_count < 0 || h.class_count < 1 || h.class_count > int(unit_count) + 1
        || h.dense_rows < 0 || h.dense_rows > h.node_count || (h.node_count > 0 && h.dense_rows < 1)
        || h.pattern_count < 0)
        return false;
    const Layout at(sizeof(Header), std::size_t(h.node_count), std::size_t(h.class_count),
                    std::size_t(h.dense_rows), std::size_t(h.pattern_count), sizeof(Node));
    if (at.total != std::size_t(size))
        return false;
    storage_ = std::move(keeper);
    image_ = data;
    image_size_ = size;
    class_of_ = reinterpret_cast<const uint16_t *>(data + at.class_of);
    nodes_ = reinterpret_cast<const Node *>(data + at.nodes);
    node_class_ = reinterpret_cast<const uint16_t *>(data + at.node_class);
    first_pattern_ = reinterpret_cast<const int32_t *>(data + at.first_pattern);
    dense_ = reinterpret_cast<const int32_t *>(data + at.dense);
    pattern_length_ = reinterpret_cast<const int32_t *>(data + at.pattern_length);
    next_same_ = reinterpret_cast<const int32_t *>(data + at.next_same);
    node_count_ = h.node_count;
    class_count_ = h.class_count;
    dense_rows_ = h.dense_rows;
    pattern_count_ = h.pattern_count;
    return true;
}

void AhoCorasick::build(const QStringList &patterns)
{
    clear();
    const std::size_t pattern_n = std::size_t(patterns.size());

    // Insert in sorted order: a pattern then shares with the trie exactly its common prefix
    // with the previous one, and every new edge of a state is larger than its older ones, so
    // children can be kept as sibling chains that are already in order.
    std::vector<int> order;
    order.reserve(pattern_n);
    for (std::size_t id = 0; id < pattern_n; ++id)
        if (!patterns[qsizetype(id)].isEmpty())
            order.push_back(int(id));
    auto units_less = [&](int a, int b) {
        const QString &x = patterns[a], &y = patterns[b];
        const QChar *px = x.constData(), *py = y.constData();
        return std::lexicographical_compare(px, px + x.size(), py, py + y.size(),
                                            [](QChar l, QChar r) { return l.unicode() < r.unicode(); });
    };
    std::stable_sort(order.begin(), order.end(), units_less);

    // Classes in unit order, so that edges sorted by unit are sorted by class too.
    std::vector<uint16_t> class_of(unit_count, 0);
    std::size_t total_units = 0;
    for (const int id : order) {
        total_units += std::size_t(patterns[id].size());
        for (QChar c : patterns[id])
            class_of[c.unicode()] = 1;
    }
    std::size_t classes = 1;
    for (std::size_t u = 0; u < unit_count; ++u)
        if (class_of[u])
            class_of[u] = uint16_t(classes++);

    // The trie in insertion order, children as sibling chains.
    std::vector<int> first_child(1, -1), last_child(1, -1), next_sibling(1, -1), first_pat(1, -1),
        last_same(1, -1);
    std::vector<uint16_t> unit_of(1, 0);
    std::vector<int> next_same(pattern_n, -1);
    for (auto *v : {&first_child, &last_child, &next_sibling, &first_pat, &last_same})
        v->reserve(total_units + 1);
    unit_of.reserve(total_units + 1);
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
        path.resize(std::size_t(common) + 1);
        int state = path[std::size_t(common)];
        for (qsizetype d = common; d < p.size(); ++d) {
            const int fresh = int(first_child.size());
            first_child.push_back(-1);
            last_child.push_back(-1);
            next_sibling.push_back(-1);
            first_pat.push_back(-1);
            last_same.push_back(-1);
            unit_of.push_back(class_of[p.at(d).unicode()]);
            if (last_child[state] < 0)
                first_child[state] = fresh;
            else
                next_sibling[last_child[state]] = fresh;
            last_child[state] = fresh;
            state = fresh;
            path.push_back(state);
        }
        if (first_pat[state] < 0)
            first_pat[state] = id;
        else
            next_same[last_same[state]] = id;
        last_same[state] = id;
        previous = &p;
    }
    const std::size_t node_n = first_child.size();

    // Breadth-first numbering; children keep their order.
    std::vector<int> bfs; // new number -> trie state
    std::vector<int> depth(node_n, 0);
    bfs.reserve(node_n);
    bfs.push_back(0);
    for (std::size_t k = 0; k < bfs.size(); ++k)
        for (int c = first_child[bfs[k]]; c >= 0; c = next_sibling[c]) {
            depth[bfs.size()] = depth[k] + 1;
            bfs.push_back(c);
        }

    // The shallow states get complete transition rows (most of a search runs near the root,
    // and every failure chain ends there); a budget keeps the table small.
    constexpr std::size_t dense_budget = 1024u * 1024; // entries
    std::size_t dense_rows = 1;
    for (int d = 1; d <= 3; ++d) {
        const std::size_t count = std::size_t(std::upper_bound(depth.begin(), depth.end(), d) - depth.begin());
        if (count * classes > dense_budget)
            break;
        dense_rows = count;
    }

    const Layout at(sizeof(Header), node_n, classes, dense_rows, pattern_n, sizeof(Node));
    QByteArray bytes(qsizetype(at.total) + 8, '\0');
    char *base = bytes.data() + (8 - reinterpret_cast<quintptr>(bytes.data()) % 8) % 8;
    Header h{};
    std::memcpy(h.magic, image_magic, sizeof h.magic);
    h.version = image_version;
    h.node_count = int32_t(node_n);
    h.class_count = int32_t(classes);
    h.dense_rows = int32_t(dense_rows);
    h.pattern_count = int32_t(pattern_n);
    std::memcpy(base, &h, sizeof h);
    std::memcpy(base + at.class_of, class_of.data(), unit_count * sizeof(uint16_t));
    auto *nodes = reinterpret_cast<Node *>(base + at.nodes);
    auto *node_class = reinterpret_cast<uint16_t *>(base + at.node_class);
    auto *first_pattern = reinterpret_cast<int32_t *>(base + at.first_pattern);
    auto *dense = reinterpret_cast<int32_t *>(base + at.dense);
    auto *lengths = reinterpret_cast<int32_t *>(base + at.pattern_length);
    auto *same = reinterpret_cast<int32_t *>(base + at.next_same);
    for (std::size_t id = 0; id < pattern_n; ++id) {
        lengths[id] = int32_t(patterns[qsizetype(id)].size());
        same[id] = next_same[id];
    }
    int next_id = 1;
    for (std::size_t v = 0; v < node_n; ++v) {
        const int s = bfs[v];
        nodes[v].first_child = next_id;
        for (int c = first_child[s]; c >= 0; c = next_sibling[c])
            ++next_id;
        node_class[v] = unit_of[s];
        first_pattern[v] = first_pat[s];
    }
    nodes[node_n].first_child = int32_t(node_n);
    attach(base, qsizetype(at.total), bytes);

    // Failure and output links and the dense rows, breadth first: a state's failure state is
    // shallower, so its links and row are ready.
    for (std::size_t u = 0; u < node_n; ++u) {
        Node &nu = nodes[u];
        const int b = nu.first_child, e = nodes[u + 1].first_child;
        if (u < dense_rows) {
            int32_t *r = dense + u * classes;
            if (u != 0) {
                const int32_t *fr = dense + std::size_t(nu.fail) * classes;
                std::copy(fr, fr + classes, r);
            }
            for (int v = b; v < e; ++v)
                r[node_class[v]] = v;
            r[0] = 0;
        }
        for (int v = b; v < e; ++v) {
            const int f = u == 0 ? 0 : step_class(nu.fail, node_class[v]);
            nodes[v].fail = f;
            nodes[v].output = first_pattern[f] >= 0 ? f : nodes[f].output;
            nodes[v].report = first_pattern[v] >= 0 ? v : nodes[v].output;
        }
    }
}

bool AhoCorasick::check() const
{
    const int n = node_count_;
    if (n == 0)
        return true;
    for (std::size_t u = 0; u < unit_count; ++u)
        if (class_of_[u] >= class_count_)
            return false;
    if (nodes_[0].first_child != 1 || nodes_[n].first_child != n || nodes_[0].report != 0)
        return false;
    for (int v = 0; v < n; ++v) {
        const Node &x = nodes_[v];
        // Children come after their parent, in ranges that follow each other.
        if (x.first_child <= v || x.first_child > nodes_[v + 1].first_child || nodes_[v + 1].first_child > n)
            return false;
        if (v > 0 && (x.fail < 0 || x.fail >= v || x.output < 0 || x.output >= v || x.report < 0 || x.report > v))
            return false;
        if (v > 0 && (node_class_[v] == 0 || node_class_[v] >= class_count_))
            return false;
        if (first_pattern_[v] < -1 || first_pattern_[v] >= pattern_count_)
            return false;
        for (int c = x.first_child + 1; c < nodes_[v + 1].first_child; ++c)
            if (node_class_[c] <= node_class_[c - 1])
                return false;
    }
    for (std::size_t i = 0; i < std::size_t(dense_rows_) * std::size_t(class_count_); ++i)
        if (dense_[i] < 0 || dense_[i] >= n)
            return false;
    for (int id = 0; id < pattern_count_; ++id)
        if (pattern_length_[id] < 0 || next_same_[id] < -1 || (next_same_[id] >= 0 && next_same_[id] <= id)
            || next_same_[id] >= pattern_count_)
            return false;
    return true;
}

int AhoCorasick::child(int state, uint16_t cls) const
{
    const uint16_t *classes = node_class_;
    const int b = nodes_[state].first_child, e = nodes_[state + 1].first_child;
    if (e - b <= 8) {
        for (int v = b; v < e; ++v)
            if (classes[v] == cls)
                return v;
        return -1;
    }
    const uint16_t *p = std::lower_bound(classes + b, classes + e, cls);
    return (p != classes + e && *p == cls) ? int(p - classes) : -1;
}

QVector<AhoCorasick::Match> AhoCorasick::find_all(QStringView text) const
{
    QVector<Match> out;
    for_each_match(text, [&](int id, qsizetype start) { out.append(Match{id, start}); });
    return out;
}

void AhoCorasick::mark_present(QStringView text, std::vector<char> &present) const
{
    if (present.size() < std::size_t(pattern_count_))
        present.resize(std::size_t(pattern_count_), 0);
    if (node_count_ == 0)
        return;
    std::vector<char> seen(std::size_t(node_count_), 0);
    int state = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        state = step(state, text[i].unicode());
        for (int n = nodes_[state].report; n > 0 && !seen[std::size_t(n)]; n = nodes_[n].output) {
            seen[std::size_t(n)] = 1;
            for (int id = first_pattern_[n]; id >= 0; id = next_same_[id])
                present[std::size_t(id)] = 1;
        }
    }
}

} // namespace corvelo
