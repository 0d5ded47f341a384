#include "SecretMatcher.h"

#include <algorithm>
#include <climits>

SecretMatcher::SecretMatcher(const QStringList &input)
{
    QStringList patterns = input;
    patterns.removeAll(QString());
    std::sort(patterns.begin(), patterns.end());

    // The trie, built in sorted order: a pattern shares with the previous one exactly the
    // prefix it shares with any earlier one, and every node's children come in increasing
    // order of their characters.
    std::vector<int> parent{0};
    std::vector<char16_t> via{0};
    longest.assign(1, 0);
    std::vector<int> path{0}; // the nodes of the previous pattern, by depth
    QString previous;
    for (const QString &pattern : qAsConst(patterns)) {
        int common = 0;
        const int shorter = std::min(previous.size(), pattern.size());
        while (common < shorter && previous.at(common) == pattern.at(common))
            ++common;
        path.resize(std::size_t(common) + 1);
        for (int d = common; d < pattern.size(); ++d) {
            parent.push_back(path.back());
            via.push_back(pattern.at(d).unicode());
            longest.push_back(0);
            path.push_back(int(parent.size()) - 1);
        }
        longest[std::size_t(path.back())] = pattern.size();
        previous = pattern;
    }

    const std::size_t count = parent.size();
    firstEdge.assign(count + 1, 0);
    for (std::size_t n = 1; n < count; ++n)
        ++firstEdge[std::size_t(parent[n]) + 1];
    for (std::size_t n = 1; n <= count; ++n)
        firstEdge[n] += firstEdge[n - 1];
    edgeChar.resize(count - 1);
    edgeTarget.resize(count - 1);
    std::vector<int> next(firstEdge.begin(), firstEdge.end() - 1);
    for (std::size_t n = 1; n < count; ++n) {
        const int slot = next[std::size_t(parent[n])]++;
        edgeChar[std::size_t(slot)] = via[n];
        edgeTarget[std::size_t(slot)] = int(n);
    }

    // Fail links breadth first: a node's fail target is shallower, so its own links are
    // known by then.
    fail.assign(count, 0);
    std::vector<int> order{0};
    order.reserve(count);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int node = order[i];
        for (int e = firstEdge[std::size_t(node)]; e < firstEdge[std::size_t(node) + 1]; ++e) {
            const int target = edgeTarget[std::size_t(e)];
            order.push_back(target);
            if (node == 0)
                continue;
            int f = fail[std::size_t(node)];
            int to = child(f, edgeChar[std::size_t(e)]);
            while (to < 0 && f != 0) {
                f = fail[std::size_t(f)];
                to = child(f, edgeChar[std::size_t(e)]);
            }
            fail[std::size_t(target)] = to < 0 ? 0 : to;
            longest[std::size_t(target)] = std::max(longest[std::size_t(target)], longest[std::size_t(fail[std::size_t(target)])]);
        }
    }
}

int SecretMatcher::child(int node, char16_t c) const
{
    const auto begin = edgeChar.begin() + firstEdge[std::size_t(node)];
    const auto end = edgeChar.begin() + firstEdge[std::size_t(node) + 1];
    const auto it = std::lower_bound(begin, end, c);
    return it != end && *it == c ? edgeTarget[std::size_t(it - edgeChar.begin())] : -1;
}

QString SecretMatcher::replaceAll(const QString &text, const QString &mask) const
{
    if (edgeChar.empty())
        return text;
    const int n = text.size();
    // start[i]: where the longest occurrence ending at i begins (INT_MAX: none ends there).
    std::vector<int> start(std::size_t(n), INT_MAX);
    bool any = false;
    int state = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int to = child(state, c);
        while (to < 0 && state != 0) {
            state = fail[std::size_t(state)];
            to = child(state, c);
        }
        state = to < 0 ? 0 : to;
        if (longest[std::size_t(state)] > 0) {
            start[std::size_t(i)] = i - longest[std::size_t(state)] + 1;
            any = true;
        }
    }
    if (!any)
        return text;

    // A position is covered when an occurrence ending at or after it starts at or before it.
    std::vector<bool> covered(static_cast<std::size_t>(n));
    int earliest = INT_MAX;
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
