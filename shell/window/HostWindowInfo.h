#pragma once

#include <QObject>

class QScreen;
class QQuickWindow;

// What a document learns about the window that shows it, as the context property
// "hostWindow": the pixel density of the window's screen (dots per millimetre, as
// QtQuick.Window's Screen.pixelDensity gives it, followed when the window moves to
// another screen) and the program's one notice that the first frame is on the screen.
class HostWindowInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal pixelDensity READ pixelDensity NOTIFY pixelDensityChanged)

public:
    explicit HostWindowInfo(QQuickWindow *window);

    qreal pixelDensity() const { return m_pixelDensity; }

signals:
    void pixelDensityChanged();
    // Once, after the first frame has been presented.
    void firstFrameShown();

private:
    void followScreen(QScreen *screen);
    void updateDensity();

    QScreen *m_screen = nullptr;
    qreal m_pixelDensity = 0;
    QMetaObject::Connection m_frameConnection;
};
