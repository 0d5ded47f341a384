#include "AppConfig.h"
#include "DTMainWindows.h"
#include "DataManager.h"
#include "DebugConsole.h"
#include "ExitSettings.h"
#include "FirstScreenPictures.h"
#include "LogHandler.h"
#include "MachinePreparation.h"
#include "Operating.h"
#include "ProgramShell.h"
#include "WindowPreload.h"

#include <QApplication>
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
    if (debug)
        installLogHandler(QStringLiteral("log.txt"));
    // The machine is prepared with a local operating object that lives as long as the
    // program.
    Operating operating;
    const ProgramShell::StartedProgram started =
        ProgramShell::startUp(installFirstScreenPictures(), [&operating](DataManager *settings) {
            MachinePreparation::run(operating, settings->getSystemType());
        });
    DataManager *settings = started.settings;

    const QVariantMap startValues{
        {QStringLiteral("configuredInstallPath"), AppConfig::instance().value(AppConfig::InstallPath)}};
    DTMainWindows window(nullptr, startValues, started.document->engine());
    ProgramShell::centreOnDesktop(window);

    const int result = app.exec();

    storeSettingsAtExit(settings, window.rootObject());
    return result;
}
