#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Finds every occurrence of many texts at once (an Aho-Corasick automaton), so that
// masking a text costs time linear in its length however many secrets are looked for.
class SecretMatcher
{
public:
    explicit SecretMatcher(const QStringList &patterns);

    // `text` with every stretch covered by one or more occurrences of the patterns
    // replaced by `mask`; overlapping or adjacent occurrences become one mask.
    QString replaceAll(const QString &text, const QString &mask) const;

private:
    // The node reached from `node` by `c`, or -1.
    int child(int node, char16_t c) const;

    // Per node: the fail link, and the longest pattern that ends there (following the
    // fail links; 0 for none).
    std::vector<int> fail;
    std::vector<int> longest;
    // The edges leaving node n are firstEdge[n] .. firstEdge[n + 1] - 1, sorted by character.
    std::vector<int> firstEdge;
    std::vector<char16_t> edgeChar;
    std::vector<int> edgeTarget;
};
