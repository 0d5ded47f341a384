#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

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
    struct Node {
        int fail = 0;
        int longest = 0; // longest pattern ending here, following the fail links
    };
    int child(int node, QChar c) const;

    QVector<Node> nodes;
    QHash<quint64, int> edges; // (node, character) -> node
};
