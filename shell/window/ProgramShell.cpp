#include "ProgramShell.h"

#include "DataManager.h"
#include "FirstFrameWatch.h"
#include "QmlRegistration.h"
#include "StartupHeap.h"
#include "WindowPreload.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickView>
#include <QTextLayout>

namespace ProgramShell {

namespace {

// What the first screen of either program allocates on the GUI thread before its first
// frame, in round figures (bench/README.md, "Install window start-up").
constexpr std::size_t kStartupHeapBytes = 3 << 20;

void prepareFonts()
{
    QImage canvas(64, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (const int weight : {QFont::Normal, QFont::Bold}) {
        QFont font = QApplication::font();
        font.setWeight(weight);
        QTextLayout line(QStringLiteral("OrvVPN"), font);
        line.beginLayout();
        line.createLine();
        line.endLayout();
        line.draw(&painter, QPointF());
    }
}

} // namespace

StartedProgram startUp(const QStringList &firstScreenPictures,
                       const std::function<void(DataManager *)> &machineSteps)
{
    StartupHeap::reserve(kStartupHeapBytes);
    registerOrvQmlTypes();
    StartedProgram started;
    started.document = std::make_unique<WindowPreload>(QUrl(QStringLiteral("qrc:/main.qml")), firstScreenPictures);
    WindowPreload &document = *started.document;

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/image/small.ico")));
    document.letLoaderProceed();

    started.settings = DataManager::getInstance();
    // The first screen needs no secret: the credential store, which may be slow or
    // missing, is asked once the window has shown its first frame.
    QPointer<DataManager> settings = started.settings;
    settings->holdSecretLookups();
    new FirstFrameWatch([settings] {
        if (settings)
            settings->releaseSecretLookups();
    });
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    QApplication::setFont(font);
    document.letLoaderProceed();

    prepareFonts();
    document.letLoaderProceed();

    if (machineSteps) {
        machineSteps(started.settings);
        document.letLoaderProceed();
    }

    started.settings->changeLanguage(
        started.settings->languageTypeTransToInt(started.settings->getSoftUseLanguage()));
    return started;
}

void centreOnDesktop(QQuickView &window)
{
    const QRect desktop = QApplication::desktop()->geometry();
    window.setPosition((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);
}

} // namespace ProgramShell
