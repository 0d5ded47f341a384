/*
 * Builds a trie of the patterns, then adds fail links in depth order, giving an automaton that
 * replaceAll runs once over a text. Each node's longest holds the longest pattern ending there or
 * at any node on its fail chain, so one lookup per character tells where the longest match ending
 * at that character begins. A backward pass then marks the covered characters, and each run of
 * covered characters becomes one mask.
 */
#include "SecretMatcher.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

quint64 edgeKey(int node, QChar c)
{
    // The node index sits above the 16-bit UTF-16 code unit, so each (node, character) pair gets
    // its own key.
    return (quint64(quint32(node)) << 16) | c.unicode();
}

struct Built {
    int parent = 0;
    int depth = 0;
    QChar ch;
};

} // namespace

SecretMatcher::SecretMatcher(const QStringList &patterns)
{
    // The trie of all patterns; node 0 is the root.
    std::vector<Built> built(1);
    nodes.resize(1);
    for (const QString &pattern : patterns) {
        int node = 0;
        for (const QChar c : pattern) {
            const quint64 key = edgeKey(node, c);
            auto it = edges.constFind(key);
            if (it == edges.constEnd()) {
                built.push_back({node, built[std::size_t(node)].depth + 1, c});
                nodes.append(Node());
                it = edges.insert(key, nodes.size() - 1);
            }
            node = it.value();
        }
        // An empty pattern ends at the root and is ignored.
        if (node != 0)
            nodes[node].longest = pattern.size();
    }

    // Fail links in order of depth: a node's fail target is always shallower, so its own
    // links are known by then.
    std::vector<int> order(built.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&built](int a, int b) { return built[std::size_t(a)].depth < built[std::size_t(b)].depth; });
    for (const int node : order) {
        const Built &b = built[std::size_t(node)];
        // The root and depth-one nodes keep fail 0, the root.
        if (b.depth <= 1)
            continue;
        // Walks the parent's fail chain until a node has a child for this character; reaching the
        // root without one leaves the fail link at the root.
        int f = nodes[b.parent].fail;
        int target = child(f, b.ch);
        while (target < 0 && f != 0) {
            f = nodes[f].fail;
            target = child(f, b.ch);
        }
        nodes[node].fail = target < 0 ? 0 : target;
        nodes[node].longest = std::max(nodes[node].longest, nodes[nodes[node].fail].longest);
    }
}

int SecretMatcher::child(int node, QChar c) const
{
    return edges.value(edgeKey(node, c), -1);
}

QString SecretMatcher::replaceAll(const QString &text, const QString &mask) const
{
    if (edges.isEmpty())
        return text;
    const int n = text.size();
    // start[i]: where the longest occurrence ending at i begins (INT_MAX: none ends there).
    std::vector<int> start(std::size_t(n), INT_MAX);
    bool any = false;
    int state = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        int next = child(state, c);
        // With the patterns "ab" and "bc" on "xabcx": after 'b' the state is "ab" (start 1); at
        // 'c' the "ab" node has no child, but its fail target "b" has one, so "bc" gives start 2.
        while (next < 0 && state != 0) {
            state = nodes[state].fail;
            next = child(state, c);
        }
        state = next < 0 ? 0 : next;
        if (nodes[state].longest > 0) {
            start[std::size_t(i)] = i - nodes[state].longest + 1;
            any = true;
        }
    }
    if (!any)
        return text;

    // A position is covered when an occurrence ending at or after it starts at or before it.
    std::vector<bool> covered(static_cast<std::size_t>(n));
    int earliest = INT_MAX;
    // In that example positions 1 to 3 are covered, so the result is "x" + mask + "x".
    for (int i = n - 1; i >= 0; --i) {
        earliest = std::min(earliest, start[std::size_t(i)]);
        covered[std::size_t(i)] = earliest <= i;
    }
    QString out;
    out.reserve(n);
    for (int i = 0; i < n;) {
        if (!covered[std::size_t(i)]) {
            int j = i;
            while (j < n && !covered[std::size_t(j)])
                ++j;
            out.append(text.midRef(i, j - i));
            i = j;
        } else {
            out.append(mask);
            while (i < n && covered[std::size_t(i)])
                ++i;
        }
    }
    return out;
}
