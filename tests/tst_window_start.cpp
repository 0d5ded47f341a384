// What the window tells its document: the screen's pixel density and the one notice
// that the first frame is on the screen.

#include "HostWindowInfo.h"

#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

class WindowStartTest : public QObject
{
    Q_OBJECT

private slots:
    void hostWindowGivesDensityAndFirstFrameOnce();
};

void WindowStartTest::hostWindowGivesDensityAndFirstFrameOnce()
{
    QQuickWindow window;
    window.resize(64, 64);
    HostWindowInfo info(&window);
    QCOMPARE(info.pixelDensity(), window.screen()->physicalDotsPerInch() / 25.4);
    QVERIFY(info.pixelDensity() > 0);
    QSignalSpy shown(&info, &HostWindowInfo::firstFrameShown);
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.show();
    QTRY_COMPARE(shown.count(), 1);
    window.update();
    QTRY_VERIFY(swapped.count() >= 2);
    QCOMPARE(shown.count(), 1);
}

QTEST_MAIN(WindowStartTest)
#include "tst_window_start.moc"
