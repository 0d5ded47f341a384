#include "ProgramShell.h"

#include "DataManager.h"
#include "QmlRegistration.h"
#include "WindowPreload.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QIcon>
#include <QQuickView>

namespace ProgramShell {

StartedProgram startUp(const std::function<void(DataManager *)> &machineSteps)
{
    registerOrvQmlTypes();
    StartedProgram started;
    started.document = std::make_unique<WindowPreload>(QUrl(QStringLiteral("qrc:/main.qml")));
    WindowPreload &document = *started.document;

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/image/small.ico")));
    document.letLoaderProceed();

    started.settings = DataManager::getInstance();
    // The first screen needs no secret: the credential store, which may be slow or
    // missing, is asked once the window has shown its first frame (DTMainWindows).
    started.settings->holdSecretLookups();
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    QApplication::setFont(font);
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
