#include "FirstFrameWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

FirstFrameWatch::FirstFrameWatch(std::function<void()> afterFirstFrame)
    : QObject(QCoreApplication::instance())
    , afterFirstFrame(std::move(afterFirstFrame))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *window = qobject_cast<QQuickWindow *>(watched))
            watch(window);
    }
    return false;
}

void FirstFrameWatch::watch(QQuickWindow *window)
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued: the frame may be swapped on the render thread, and the call belongs to
    // the GUI thread, after the frame.
    frameConnection = connect(window, &QQuickWindow::frameSwapped, this, [this] {
        disconnect(frameConnection);
        afterFirstFrame();
        deleteLater();
    }, Qt::QueuedConnection);
}
