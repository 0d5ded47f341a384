#include "AppConfig.h"
#include "DTMainWindows.h"
#include "DataManager.h"
#include "DebugConsole.h"
#include "ExitSettings.h"
#include "LogHandler.h"
#include "MachinePreparation.h"
#include "Operating.h"
#include "ProgramShell.h"

#include <QApplication>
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

    DataManager *settings = ProgramShell::createSettings();

    Operating operating;
    MachinePreparation::run(operating, settings->getSystemType());

    ProgramShell::prepareDocument(settings);

    const QVariantMap startValues{
        {QStringLiteral("configuredInstallPath"), AppConfig::instance().value(AppConfig::InstallPath)}};
    DTMainWindows window(nullptr, startValues);
    ProgramShell::centreOnDesktop(window);

    const int result = app.exec();

    storeSettingsAtExit(settings, window.rootObject());
    return result;
}
