#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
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

// The objectName of the control (an item with `tabStop`) holding the window's keyboard
// focus; empty when the focus is on none.
inline QString focusedControl(QQuickWindow *window)
{
    for (QQuickItem *at = window->activeFocusItem(); at; at = at->parentItem()) {
        if (at->property("tabStop").toBool())
            return at->objectName();
    }
    return QString();
}

// The scene rectangle that an item's text covers: its own box, widened to the laid-out
// text where that runs past it (to the side its alignment pushes the text).
inline QRectF textSceneRect(QQuickItem *text)
{
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal contentHeight = text->property("contentHeight").toReal();
    QRectF box(0, 0, text->width(), text->height());
    if (contentWidth > box.width()) {
        const int align = text->property("effectiveHorizontalAlignment").toInt();
        const qreal extra = contentWidth - box.width();
        if (align & Qt::AlignRight)
            box.setLeft(-extra);
        else if (align & Qt::AlignHCenter)
            box.adjust(-extra / 2, 0, extra / 2, 0);
        else
            box.setWidth(contentWidth);
    }
    if (contentHeight > box.height())
        box.setHeight(contentHeight);
    return text->mapRectToScene(box);
}

inline void collectTextsOutside(QQuickItem *from, const QRectF &bounds, QStringList *outside)
{
    if (!from || !from->isVisible() || from->opacity() == 0)
        return;
    if (from->inherits("QQuickText") && !from->property("text").toString().isEmpty()
        && !bounds.contains(textSceneRect(from)))
        *outside << from->property("text").toString();
    for (QQuickItem *child : from->childItems())
        collectTextsOutside(child, bounds, outside);
}

// The visible, non-empty texts under `from` whose text runs outside `bounds` (scene
// coordinates), joined by " | "; empty when every text fits.
inline QString textsOutside(QQuickItem *from, const QRectF &bounds)
{
    QStringList outside;
    collectTextsOutside(from, bounds, &outside);
    return outside.join(QLatin1String(" | "));
}
