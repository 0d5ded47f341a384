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
    if (debug)
        installLogHandler(QStringLiteral("log.txt"));
    // The document loads in the background from here on, beside the steps below; its
    // loader needs the GUI thread now and then, which it gets between the steps.
    const auto document = ProgramShell::startDocument(installFirstScreenPictures());
    app.setWindowIcon(QIcon(QStringLiteral(":/image/small.ico")));
    document->letLoaderProceed();

    DataManager *settings = ProgramShell::createSettings();
    document->letLoaderProceed();
    ProgramShell::prepareFonts();
    document->letLoaderProceed();

    Operating operating;
    MachinePreparation::run(operating, settings->getSystemType());
    document->letLoaderProceed();

    ProgramShell::applySavedLanguage(settings);

    const QVariantMap startValues{
        {QStringLiteral("configuredInstallPath"), AppConfig::instance().value(AppConfig::InstallPath)}};
    DTMainWindows window(nullptr, startValues, document->engine());
    ProgramShell::centreOnDesktop(window);

    const int result = app.exec();

    storeSettingsAtExit(settings, window.rootObject());
    return result;
}
