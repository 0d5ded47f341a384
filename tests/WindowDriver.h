#pragma once

#include "DTMainWindows.h"
#include "QuickItems.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QScreen>
#include <QString>
#include <QtTest>

// Drives a program's window the way a user does: finds the document's items by
// objectName, clicks them, types keys, follows the keyboard focus and takes pictures of
// the screen (with ORV_SCREENSHOT_DIR set). A GUI test derives from it after QObject.
class WindowDriver
{
protected:
    QQuickItem *item(const QString &name) const { return requireQuickItem(m_window->rootObject(), name); }

    QVariant prop(const QString &name, const char *property) const
    {
        QQuickItem *target = item(name);
        return target ? target->property(property) : QVariant();
    }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseMove(m_window, centre);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(50);
    }

    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        click(target);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window, Qt::Key(key), modifiers);
        QTest::qWait(20);
    }

    // The objectName of the control (an item with `tabStop`) holding the keyboard focus;
    // empty when the focus is on none.
    QString focusedControl() const
    {
        for (QQuickItem *at = m_window->activeFocusItem(); at; at = at->parentItem()) {
            if (at->property("tabStop").toBool())
                return at->objectName();
        }
        return QString();
    }

    void tabTo(const QString &control)
    {
        for (int i = 0; i < 20 && focusedControl() != control; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focusedControl(), control);
    }

    QImage frame() const
    {
        // The software renderer cannot read its frame back; the screen's copy of it can.
        const QImage picture = m_window->grabWindow();
        return picture.isNull() ? m_window->screen()->grabWindow(m_window->winId()).toImage() : picture;
    }

    void snapshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Past the placeholder's fade.
        QTest::qWait(300);
        const QImage picture = frame();
        QVERIFY2(!picture.isNull(), "window grab failed");
        QVERIFY2(picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")), qPrintable(dir));
    }

    DTMainWindows *m_window = nullptr;
};
