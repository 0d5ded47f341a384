/*
 * Collects a process and its descendants breadth first. The seen set keeps a duplicate PID or a
 * parent cycle from being added twice or from looping forever.
 */
#include "ProcessTable.h"

#include <QSet>

QList<qint64> ProcessTable::treeOf(qint64 root, const QList<Entry> &all)
{
    QList<qint64> order{root};
    QSet<qint64> seen{root};
    for (int i = 0; i < order.size(); ++i) {
        for (const Entry &e : all) {
            if (e.parentPid == order.at(i) && !seen.contains(e.pid)) {
                seen.insert(e.pid);
                order.append(e.pid);
            }
        }
    }
    return order;
}
