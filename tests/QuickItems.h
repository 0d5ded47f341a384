#pragma once

#include <QQuickItem>
#include <QString>
#include <QtDebug>

// Finds a document's item by objectName, depth first; warns when it is missing so a
// failing test names the item it looked for.
inline QQuickItem *findQuickItem(QQuickItem *from, const QString &name)
{
    if (!from)
        return nullptr;
    if (from->objectName() == name)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *hit = findQuickItem(child, name))
            return hit;
    }
    return nullptr;
}

inline QQuickItem *requireQuickItem(QQuickItem *root, const QString &name)
{
    QQuickItem *hit = findQuickItem(root, name);
    if (!hit)
        qWarning() << "no item" << name;
    return hit;
}
