/*
 * Tracks the window's current screen to publish its pixel density, and emits firstFrameShown once,
 * on the window's first swapped frame.
 */
#include "HostWindowInfo.h"

#include <QQuickWindow>
#include <QScreen>

HostWindowInfo::HostWindowInfo(QQuickWindow *window)
    : QObject(window)
{
    connect(window, &QWindow::screenChanged, this, &HostWindowInfo::followScreen);
    followScreen(window->screen());
    m_frameConnection = connect(window, &QQuickWindow::frameSwapped, this, [this] {
        disconnect(m_frameConnection);
        emit firstFrameShown();
    });
}

void HostWindowInfo::followScreen(QScreen *screen)
{
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (m_screen)
        connect(m_screen, &QScreen::physicalDotsPerInchChanged, this, &HostWindowInfo::updateDensity);
    updateDensity();
}

void HostWindowInfo::updateDensity()
{
    // Dots per inch divided by 25.4 mm per inch: 96 dpi gives about 3.78 dots per mm; no screen
    // gives 0.
    const qreal density = m_screen ? m_screen->physicalDotsPerInch() / 25.4 : 0;
    // Adding 1 lets qFuzzyCompare work when either value is 0.
    if (qFuzzyCompare(density + 1, m_pixelDensity + 1))
        return;
    m_pixelDensity = density;
    emit pixelDensityChanged();
}
