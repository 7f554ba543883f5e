#include "foundation/aho_corasick.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvelo {

struct AhoCorasick::Header {
    char magic[4];
    uint32_t version;
    int32_t node_count;
    int32_t edge_count;
    int32_t class_count;
    int32_t dense_rows;
    int32_t pattern_count;
    int32_t max_length;
    int32_t block_count;
    int32_t reserved;
};

namespace {

constexpr char image_magic[4] = {'C', 'V', 'A', 'C'};
constexpr uint32_t image_version = 3;
constexpr std::size_t unit_count = 0x10000;
constexpr std::size_t block_size = 256;

constexpr std::size_t aligned(std::size_t n)
{
    return (n + 7) & ~std::size_t(7);
}

// Where each array of the image starts, from the counts in its header.
struct Layout {
    std::size_t block_of, class_blocks, nodes, edges, first_pattern, dense, pattern_length, next_same, total;

    Layout(std::size_t header, std::size_t blocks, std::size_t nodes_n, std::size_t edges_n, std::size_t classes,
           std::size_t dense_rows, std::size_t patterns, std::size_t node_size, std::size_t edge_size)
    {
        block_of = aligned(header);
        class_blocks = aligned(block_of + block_size * sizeof(uint16_t));
        nodes = aligned(class_blocks + blocks * block_size * sizeof(uint16_t));
        edges = aligned(nodes + (nodes_n + 1) * node_size);
        first_pattern = aligned(edges + edges_n * edge_size);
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
    block_of_ = nullptr;
    class_blocks_ = nullptr;
    block_count_ = 0;
    nodes_ = nullptr;
    edges_ = nullptr;
    first_pattern_ = nullptr;
    dense_ = nullptr;
    pattern_length_ = nullptr;
    next_same_ = nullptr;
    node_count_ = edge_count_ = class_count_ = dense_rows_ = pattern_count_ = max_length_ = 0;
}

bool AhoCorasick::attach(const char *data, qsizetype size, QByteArray keeper)
{
    clear();
    if (!data || size < qsizetype(sizeof(Header)) || reinterpret_cast<quintptr>(data) % 8 != 0)
        return false;
    Header h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, image_magic, sizeof h.magic) != 0 || h.version != image_version
        || h.node_count < 0 || h.edge_count < 0 || h.class_count < 1 || h.class_count > int(unit_count) + 1
        || h.dense_rows < 0 || h.dense_rows > h.node_count || (h.node_count > 0 && h.dense_rows < 1)
        || h.pattern_count < 0 || h.max_length < 0 || h.block_count < 1 || h.block_count > int(block_size) + 1)
        return false;
    const Layout at(sizeof(Header), std::size_t(h.block_count), std::size_t(h.node_count), std::size_t(h.edge_count),
                    std::size_t(h.class_count), std::size_t(h.dense_rows), std::size_t(h.pattern_count),
                    sizeof(Node), sizeof(Edge));
    if (at.total != std::size_t(size))
        return false;
    storage_ = std::move(keeper);
    image_ = data;
    image_size_ = size;
    block_of_ = reinterpret_cast<const uint16_t *>(data + at.block_of);
    class_blocks_ = reinterpret_cast<const uint16_t *>(data + at.class_blocks);
    block_count_ = h.block_count;
    nodes_ = reinterpret_cast<const Node *>(data + at.nodes);
    edges_ = reinterpret_cast<const Edge *>(data + at.edges);
    first_pattern_ = reinterpret_cast<const int32_t *>(data + at.first_pattern);
    dense_ = reinterpret_cast<const int32_t *>(data + at.dense);
    pattern_length_ = reinterpret_cast<const int32_t *>(data + at.pattern_length);
    next_same_ = reinterpret_cast<const int32_t *>(data + at.next_same);
    node_count_ = h.node_count;
    edge_count_ = h.edge_count;
    class_count_ = h.class_count;
    dense_rows_ = h.dense_rows;
    pattern_count_ = h.pattern_count;
    max_length_ = h.max_length;
    return true;
}

// The steps of build(), each filling what the next ones read.
struct AhoCorasick::Builder {
    const QStringList &patterns;
    std::size_t pattern_n;
    std::vector<int> order; // ids of the non-empty patterns, sorted by their units
    // Unit classes: block_of[high byte] -> block of 256 classes in blocks.
    std::vector<uint16_t> block_of, blocks;
    std::size_t classes = 1;
    std::size_t total_units = 0;
    // The trie in insertion order, children as sibling chains.
    std::vector<int> first_child, last_child, next_sibling, first_pat, last_same;
    std::vector<uint16_t> unit_of;
    std::vector<int> next_same;
    std::size_t node_n = 0;
    // Breadth-first order of the trie, with each state's depth.
    std::vector<int> bfs, depth;
    int dense_depth = 0;
    std::size_t dense_rows = 1;
    // The numbering of the image: state -> number and back; heavy: child with the largest subtree.
    std::vector<int> heavy, number, state_of;

    explicit Builder(const QStringList &p) : patterns(p), pattern_n(std::size_t(p.size())) {}

    uint16_t class_of(QChar c) const
    {
        return blocks[std::size_t(block_of[c.unicode() / block_size]) * block_size + c.unicode() % block_size];
    }

    // Insert in sorted order: a pattern then shares with the trie exactly its common prefix
    // with the previous one, and every new edge of a state is larger than its older ones, so
    // children can be kept as sibling chains that are already in order.
    void sort_patterns()
    {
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
    }

    // Classes in unit order, so that edges sorted by unit are sorted by class too; a block of
    // classes for each high byte that some unit has.
    void assign_classes()
    {
        std::vector<uint64_t> used(unit_count / 64, 0);
        for (const int id : order) {
            total_units += std::size_t(patterns[id].size());
            for (QChar c : patterns[id])
                used[c.unicode() / 64] |= uint64_t(1) << (c.unicode() % 64);
        }
        block_of.assign(block_size, 0);
        blocks.assign(block_size, 0);
        for (std::size_t u = 0; u < unit_count; ++u) {
            if (!(used[u / 64] >> (u % 64) & 1))
                continue;
            const std::size_t high = u / block_size;
            if (block_of[high] == 0) {
                block_of[high] = uint16_t(blocks.size() / block_size);
                blocks.resize(blocks.size() + block_size, 0);
            }
            blocks[std::size_t(block_of[high]) * block_size + u % block_size] = uint16_t(classes++);
        }
    }

    void insert_patterns()
    {
        first_child.assign(1, -1);
        last_child.assign(1, -1);
        next_sibling.assign(1, -1);
        first_pat.assign(1, -1);
        last_same.assign(1, -1);
        unit_of.assign(1, 0);
        next_same.assign(pattern_n, -1);
        first_child.reserve(total_units + 1);
        last_child.reserve(total_units + 1);
        next_sibling.reserve(total_units + 1);
        first_pat.reserve(total_units + 1);
        last_same.reserve(total_units + 1);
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
                unit_of.push_back(class_of(p.at(d)));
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
        node_n = first_child.size();
    }

    void order_breadth_first()
    {
        depth.assign(node_n, 0);
        bfs.reserve(node_n);
        bfs.push_back(0);
        for (std::size_t k = 0; k < bfs.size(); ++k)
            for (int c = first_child[bfs[k]]; c >= 0; c = next_sibling[c]) {
                depth[c] = depth[bfs[k]] + 1;
                bfs.push_back(c);
            }
    }

    // The shallow states get complete transition rows (most of a search runs near the root,
    // and every failure chain ends there); a budget keeps the table small.
    void choose_dense_rows()
    {
        constexpr std::size_t dense_budget = 256u * 1024; // entries
        for (int d = 1; dense_rows < node_n; ++d) {
            std::size_t count = dense_rows;
            while (count < node_n && depth[bfs[count]] <= d)
                ++count;
            if (count * classes > dense_budget)
                break;
            dense_depth = d;
            dense_rows = count;
        }
    }

    // The numbering: the dense states breadth first, then every subtree below them depth first,
    // the child with the largest subtree first, so that a walk down the common words of the
    // patterns mostly reads the next state.
    void number_states()
    {
        std::vector<int> subtree(node_n, 1);
        heavy.assign(node_n, -1);
        for (std::size_t k = node_n; k-- > 1;) {
            const int s = bfs[k];
            for (int c = first_child[s]; c >= 0; c = next_sibling[c]) {
                subtree[s] += subtree[c];
                if (heavy[s] < 0 || subtree[c] > subtree[heavy[s]])
                    heavy[s] = c;
            }
        }
        number.assign(node_n, -1);
        state_of.assign(node_n, -1);
        int next_number = 0;
        for (std::size_t k = 0; k < dense_rows; ++k) {
            number[bfs[k]] = next_number;
            state_of[next_number++] = bfs[k];
        }
        std::vector<int> stack;
        for (std::size_t k = 0; k < dense_rows; ++k) {
            if (depth[bfs[k]] != dense_depth)
                continue;
            for (int c = first_child[bfs[k]]; c >= 0; c = next_sibling[c]) {
                stack.assign(1, c);
                while (!stack.empty()) {
                    const int s = stack.back();
                    stack.pop_back();
                    number[s] = next_number;
                    state_of[next_number++] = s;
                    // The others pushed last first, so that they come out in order; the largest
                    // subtree pushed last comes out first.
                    const std::size_t mark = stack.size();
                    for (int g = first_child[s]; g >= 0; g = next_sibling[g])
                        if (g != heavy[s])
                            stack.push_back(g);
                    std::reverse(stack.begin() + std::ptrdiff_t(mark), stack.end());
                    if (heavy[s] >= 0)
                        stack.push_back(heavy[s]);
                }
            }
        }
    }

    // The image without its links and dense rows, attached to `a`; the bytes it writes later.
    struct Written {
        Node *nodes;
        int32_t *dense;
    };
    Written write_image(AhoCorasick &a) const
    {
        // Extra edges: every child of a deep state but the one that is the next state.
        std::size_t edge_n = 0;
        for (std::size_t v = dense_rows; v < node_n; ++v)
            for (int g = first_child[state_of[v]]; g >= 0; g = next_sibling[g])
                edge_n += g != heavy[state_of[v]] ? 1 : 0;

        const std::size_t block_n = blocks.size() / block_size;
        const Layout at(sizeof(Header), block_n, node_n, edge_n, classes, dense_rows, pattern_n, sizeof(Node),
                        sizeof(Edge));
        QByteArray bytes(qsizetype(at.total) + 8, '\0');
        char *base = bytes.data() + (8 - reinterpret_cast<quintptr>(bytes.data()) % 8) % 8;
        Header h{};
        std::memcpy(h.magic, image_magic, sizeof h.magic);
        h.version = image_version;
        h.node_count = int32_t(node_n);
        h.edge_count = int32_t(edge_n);
        h.class_count = int32_t(classes);
        h.dense_rows = int32_t(dense_rows);
        h.pattern_count = int32_t(pattern_n);
        h.block_count = int32_t(block_n);
        for (const int id : order)
            h.max_length = std::max(h.max_length, int32_t(patterns[id].size()));
        std::memcpy(base, &h, sizeof h);
        std::memcpy(base + at.block_of, block_of.data(), block_size * sizeof(uint16_t));
        std::memcpy(base + at.class_blocks, blocks.data(), blocks.size() * sizeof(uint16_t));
        auto *nodes = reinterpret_cast<Node *>(base + at.nodes);
        auto *edges = reinterpret_cast<Edge *>(base + at.edges);
        auto *first_pattern = reinterpret_cast<int32_t *>(base + at.first_pattern);
        auto *dense = reinterpret_cast<int32_t *>(base + at.dense);
        auto *lengths = reinterpret_cast<int32_t *>(base + at.pattern_length);
        auto *same = reinterpret_cast<int32_t *>(base + at.next_same);
        for (std::size_t id = 0; id < pattern_n; ++id) {
            lengths[id] = int32_t(patterns[qsizetype(id)].size());
            same[id] = next_same[id];
        }
        int next_edge = 0;
        for (std::size_t v = 0; v < node_n; ++v) {
            const int s = state_of[v];
            Node &n = nodes[v];
            n.cls = unit_of[s];
            n.flags = uint16_t(first_pat[s] >= 0 ? ends_pattern : 0);
            n.first_extra = next_edge;
            first_pattern[v] = first_pat[s];
            if (v >= dense_rows && first_child[s] >= 0) {
                n.flags |= has_child;
                for (int g = first_child[s]; g >= 0; g = next_sibling[g])
                    if (g != heavy[s])
                        edges[next_edge++] = Edge{unit_of[g], 0, number[g]};
            }
        }
        nodes[node_n].first_extra = next_edge;
        a.attach(base, qsizetype(at.total), bytes);
        return {nodes, dense};
    }

    // Failure and output links and the dense rows, breadth first: a state's failure state is
    // shallower, so its links and row are ready. `a` searches the image as it is filled.
    void link_failures(const AhoCorasick &a, Written w) const
    {
        Node *nodes = w.nodes;
        int32_t *dense = w.dense;
        for (const int s : bfs) {
            const int u = number[s];
            const int fail_u = nodes[u].fail;
            if (std::size_t(u) < dense_rows) {
                int32_t *r = dense + std::size_t(u) * classes;
                if (u != 0) {
                    const int32_t *fr = dense + std::size_t(fail_u) * classes;
                    std::copy(fr, fr + classes, r);
                }
                for (int g = first_child[s]; g >= 0; g = next_sibling[g])
                    r[unit_of[g]] = number[g];
                r[0] = 0;
            }
            for (int g = first_child[s]; g >= 0; g = next_sibling[g]) {
                const int v = number[g];
                const int f = u == 0 ? 0 : a.step_class(fail_u, unit_of[g]);
                nodes[v].fail = f;
                nodes[v].output = (nodes[f].flags & ends_pattern) ? f : nodes[f].output;
            }
        }
        for (std::size_t i = 0; i < dense_rows * classes; ++i)
            if (a.report(dense[i]) > 0)
                dense[i] |= ~target_bits;
    }
};

void AhoCorasick::build(const QStringList &patterns)
{
    clear();
    Builder b(patterns);
    b.sort_patterns();
    b.assign_classes();
    b.insert_patterns();
    b.order_breadth_first();
    b.choose_dense_rows();
    b.number_states();
    b.link_failures(*this, b.write_image(*this));
}

bool AhoCorasick::check() const
{
    const int n = node_count_;
    if (n == 0)
        return true;
    for (std::size_t b = 0; b < block_size; ++b)
        if (block_of_[b] >= block_count_)
            return false;
    for (std::size_t u = 0; u < std::size_t(block_count_) * block_size; ++u)
        if (class_blocks_[u] >= class_count_)
            return false;
    if (nodes_[0].first_extra != 0 || nodes_[n].first_extra != edge_count_ || (nodes_[0].flags & ends_pattern))
        return false;
    for (int v = 0; v < n; ++v) {
        const Node &x = nodes_[v];
        const int b = x.first_extra, e = nodes_[v + 1].first_extra;
        if (b > e || e > edge_count_ || x.fail < 0 || x.fail >= n || x.output < 0 || x.output >= n
            || x.cls >= class_count_ || (x.flags & ~(has_child | ends_pattern)))
            return false;
        if ((x.flags & has_child) && (v < dense_rows_ || v + 1 >= n || nodes_[v + 1].cls == 0))
            return false;
        if (!(x.flags & has_child) && b != e)
            return false;
        if (bool(x.flags & ends_pattern) != (first_pattern_[v] >= 0) || first_pattern_[v] >= pattern_count_
            || first_pattern_[v] < -1)
            return false;
        if (x.output != 0 && !(nodes_[x.output].flags & ends_pattern))
            return false;
        for (int k = b; k < e; ++k)
            if (edges_[k].target <= v || edges_[k].target >= n || edges_[k].cls == 0
                || edges_[k].cls >= class_count_ || (k > b && edges_[k].cls <= edges_[k - 1].cls))
                return false;
    }
    for (std::size_t i = 0; i < std::size_t(dense_rows_) * std::size_t(class_count_); ++i)
        if ((dense_[i] & target_bits) >= n || (dense_[i] < 0) != (report(dense_[i] & target_bits) > 0))
            return false;
    // Failure and output links must end at the root, never going round.
    for (const bool output : {false, true}) {
        std::vector<char> state(std::size_t(n), 0); // 1: being followed, 2: reaches the root
        state[0] = 2;
        std::vector<int> chain;
        for (int v = 1; v < n; ++v) {
            int w = v;
            chain.clear();
            while (state[std::size_t(w)] == 0) {
                state[std::size_t(w)] = 1;
                chain.push_back(w);
                w = output ? nodes_[w].output : nodes_[w].fail;
            }
            if (state[std::size_t(w)] == 1)
                return false;
            for (const int c : chain)
                state[std::size_t(c)] = 2;
        }
    }
    for (int id = 0; id < pattern_count_; ++id)
        if (pattern_length_[id] < 0 || pattern_length_[id] > max_length_ || next_same_[id] < -1 || (next_same_[id] >= 0 && next_same_[id] <= id)
            || next_same_[id] >= pattern_count_)
            return false;
    return true;
}

QVector<AhoCorasick::Match> AhoCorasick::find_all(QStringView text) const
{
    QVector<Match> out;
    for_each_match(text, [&](int id, qsizetype start) { out.append(Match{id, start}); });
    return out;
}

void AhoCorasick::mark_present(QStringView text, std::vector<char> &present, int first_id) const
{
    if (present.size() < std::size_t(first_id + pattern_count_))
        present.resize(std::size_t(first_id + pattern_count_), 0);
    char *marks = present.data() + first_id;
    if (node_count_ == 0)
        return;
    std::vector<uint64_t> seen((std::size_t(node_count_) + 63) / 64, 0);
    // Marks the patterns of a state's output chain, up to a state marked before (whose own
    // chain was marked then).
    auto visit = [&](int state) {
        for (int n = report(state); n > 0; n = nodes_[n].output) {
            uint64_t &word = seen[std::size_t(n) / 64];
            const uint64_t bit = uint64_t(1) << (n % 64);
            if (word & bit)
                break;
            word |= bit;
            for (int id = first_pattern_[n]; id >= 0; id = next_same_[id])
                marks[id] = 1;
        }
    };
    const char16_t *units = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();

    // A large automaton is mostly out of the cache, so a walk waits on memory at every unit.
    // The text is cut into pieces walked side by side, a unit of each in turn, so that their
    // reads overlap: each piece starts max_length_ units early, from the root, which brings
    // its walk to the very state a whole walk would be in (no state is deeper than that).
    constexpr int lanes = 16;
    const qsizetype piece = (size + lanes - 1) / lanes;
    if (node_count_ < 65536 || piece < 8 * qsizetype(max_length_) + 64) {
        int state = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const uint16_t cls = class_of(units[i]);
            if (cls == 0) {
                state = 0; // the root reports nothing
            } else if (state < dense_rows_) {
                const int32_t t = dense_[std::size_t(state) * class_count_ + cls];
                state = t & target_bits;
                if (t < 0)
                    visit(state);
            } else {
                state = step_class(state, cls);
                visit(state);
            }
        }
        return;
    }
    qsizetype at[lanes], end[lanes];
    int state[lanes];
    for (int k = 0; k < lanes; ++k) {
        const qsizetype start = std::min(size, k * piece);
        at[k] = std::max<qsizetype>(0, start - max_length_);
        end[k] = std::min(size, start + piece);
        state[k] = 0;
    }
    for (bool busy = true; busy;) {
        busy = false;
        for (int k = 0; k < lanes; ++k) {
            if (at[k] >= end[k])
                continue;
            busy = true;
            // The state of the last step is read now, a round after its prefetch.
            visit(state[k]);
            state[k] = step(state[k], units[at[k]++]);
            __builtin_prefetch(nodes_ + state[k]);
        }
    }
    for (int k = 0; k < lanes; ++k)
        visit(state[k]);
}

} // namespace corvelo
