#include "AppConfig.h"
#include "DTMainWindows.h"
#include "DataManager.h"
#include "DebugConsole.h"
#include "ExitSettings.h"
#include "LogHandler.h"
#include "MachinePreparation.h"
#include "Operating.h"
#include "QmlRegistration.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QIcon>
#include <QQuickItem>
#include <QtDebug>

int main(int argc, char *argv[])
{
    bool debug = false;
    for (int i = 0; i < argc; ++i) {
        qDebug().noquote() << QStringLiteral("检测启动参数：") + QString::fromLocal8Bit(argv[i]);
        if (DebugConsole::isDebugSwitch(argv[i]) && !debug) {
            DebugConsole::open();
            debug = true;
        }
    }

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/image/small.ico")));
    if (debug)
        installLogHandler(QStringLiteral("log.txt"));

    DataManager *settings = DataManager::getInstance();
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    QApplication::setFont(font);

    Operating operating;
    MachinePreparation::run(operating, settings->getSystemType());

    registerOrvQmlTypes();
    settings->changeLanguage(settings->languageTypeTransToInt(settings->getSoftUseLanguage()));

    const QVariantMap startValues{
        {QStringLiteral("configuredInstallPath"), AppConfig::instance().value(AppConfig::InstallPath)}};
    DTMainWindows window(nullptr, startValues);
    const QRect desktop = QApplication::desktop()->geometry();
    window.setPosition((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);

    const int result = app.exec();

    storeSettingsAtExit(settings, window.rootObject());
    return result;
}
