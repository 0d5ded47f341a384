// The pieces that start a window's document ahead of the window: pictures decoded on a
// worker and handed over through the image provider, the address rewrite that routes the
// document's pictures there, the start-up heap, what the window tells its document, and
// the call left until the first frame.

#include "FirstFrameWatch.h"
#include "HostWindowInfo.h"
#include "PictureProvider.h"
#include "PictureUrlInterceptor.h"
#include "StartupHeap.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

class WindowStartTest : public QObject
{
    Q_OBJECT

private slots:
    void decodedPictureMatchesItsResource();
    void requestedSizeKeepsProportions_data();
    void requestedSizeKeepsProportions();
    void picturesNotDecodedAheadAreReadOnRequest();
    void missingPictureGivesAnEmptyImage();
    void interceptorRoutesOnlyHeldPictures_data();
    void interceptorRoutesOnlyHeldPictures();
    void reservedHeapIsReusedWithoutFaults();
    void hostWindowGivesDensityAndFirstFrameOnce();
    void firstFrameWatchCallsOnceAfterTheFrame();
};

void WindowStartTest::decodedPictureMatchesItsResource()
{
    PictureProvider provider({QStringLiteral("image/bg.png")});
    QVERIFY(provider.holds(QStringLiteral("image/bg.png")));
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("image/bg.png"), &size, QSize());
    QCOMPARE(size, QSize(640, 420));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The worker premultiplies in place; Qt's own conversion is the reference.
    QCOMPARE(image, QImage(QStringLiteral(":/image/bg.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void WindowStartTest::requestedSizeKeepsProportions_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("delivered");
    QTest::newRow("none") << QSize() << QSize(640, 420);
    QTest::newRow("both zero") << QSize(0, 0) << QSize(640, 420);
    QTest::newRow("width only") << QSize(320, 0) << QSize(320, 210);
    QTest::newRow("height only") << QSize(0, 210) << QSize(320, 210);
    QTest::newRow("box keeps the proportions") << QSize(100, 100) << QSize(100, 65);
}

void WindowStartTest::requestedSizeKeepsProportions()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, delivered);
    PictureProvider provider({QStringLiteral("image/bg.png")});
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("image/bg.png"), &size, requested);
    QCOMPARE(size, QSize(640, 420)); // the picture's own size, as Qt Quick expects
    QCOMPARE(image.size(), delivered);
}

void WindowStartTest::picturesNotDecodedAheadAreReadOnRequest()
{
    PictureProvider provider({QStringLiteral("image/bg.png")});
    QVERIFY(!provider.holds(QStringLiteral("image/logo.png")));
    const QImage image = provider.requestImage(QStringLiteral("image/logo.png"), nullptr, QSize());
    QCOMPARE(image.size(), QImage(QStringLiteral(":/image/logo.png")).size());
    QVERIFY(!image.isNull());
}

void WindowStartTest::missingPictureGivesAnEmptyImage()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^picture image/none\\.png cannot be read")));
    PictureProvider provider({QStringLiteral("image/none.png")});
    QSize size(1, 1);
    QVERIFY(provider.requestImage(QStringLiteral("image/none.png"), &size, QSize(10, 10)).isNull());
    QCOMPARE(size, QSize(0, 0));
}

void WindowStartTest::interceptorRoutesOnlyHeldPictures_data()
{
    using Type = QQmlAbstractUrlInterceptor::DataType;
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QUrl>("routed");
    const QUrl card(QStringLiteral("qrc:/image/bg.png"));
    QTest::newRow("held picture") << card << int(Type::UrlString) << QUrl(QStringLiteral("image://pictures/image/bg.png"));
    QTest::newRow("other picture") << QUrl(QStringLiteral("qrc:/image/logo.png")) << int(Type::UrlString)
                                   << QUrl(QStringLiteral("qrc:/image/logo.png"));
    QTest::newRow("same name on disk") << QUrl(QStringLiteral("file:///image/bg.png")) << int(Type::UrlString)
                                       << QUrl(QStringLiteral("file:///image/bg.png"));
    QTest::newRow("not a picture address") << card << int(Type::QmlFile) << card;
}

void WindowStartTest::interceptorRoutesOnlyHeldPictures()
{
    QFETCH(QUrl, address);
    QFETCH(int, type);
    QFETCH(QUrl, routed);
    PictureProvider provider({QStringLiteral("image/bg.png")});
    PictureUrlInterceptor interceptor(&provider);
    QCOMPARE(interceptor.intercept(address, QQmlAbstractUrlInterceptor::DataType(type)), routed);
}

void WindowStartTest::reservedHeapIsReusedWithoutFaults()
{
#ifdef Q_OS_LINUX
    constexpr std::size_t kBlock = 3 << 20; // 768 pages, each one fault when new
    StartupHeap::reserve(kBlock + (1 << 20));
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    auto *block = static_cast<volatile char *>(std::malloc(kBlock));
    QVERIFY(block);
    for (std::size_t i = 0; i < kBlock; i += 4096)
        block[i] = 1;
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    std::free(const_cast<char *>(block));
    const long faults = after.ru_minflt - before.ru_minflt;
    QVERIFY2(faults < 64, qPrintable(QStringLiteral("%1 page faults").arg(faults)));
#else
    QSKIP("the heap is made present on Linux only");
#endif
}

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

// What the programs leave until their window has shown (the credential store) runs once,
// after the first frame and not before.
void WindowStartTest::firstFrameWatchCallsOnceAfterTheFrame()
{
    int calls = 0;
    new FirstFrameWatch([&calls] { ++calls; });
    QQuickWindow window;
    window.resize(64, 64);
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.show();
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    QVERIFY(swapped.count() >= 1);
    window.update();
    QTRY_VERIFY(swapped.count() >= 2);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
}

QTEST_MAIN(WindowStartTest)
#include "tst_window_start.moc"
