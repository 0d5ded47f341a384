/*
 * Parses Install's arguments, prints the help or a usage error, or runs the unattended mode
 * without a window. Otherwise it runs the wizard: it checks for a display, opens the debug console
 * if asked, and takes the single-instance lock. It prepares the machine during start-up and hands
 * the command-line choices to the window. Once the event loop ends, it writes the settings.
 */
#include "AppConfig.h"
#include "BusyNotice.h"
#include "DTMainWindows.h"
#include "DataManager.h"
#include "DebugConsole.h"
#include "DisplayCheck.h"
#include "ExitSettings.h"
#include "InstallArguments.h"
#include "InstallLogCategories.h"
#include "InstallSequence.h"
#include "LogHandler.h"
#include "MachinePreparation.h"
#include "Operating.h"
#include "ProgramShell.h"
#include "SilentInstall.h"
#include "SingleInstance.h"
#include "WindowPreload.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtDebug>

#include <cstdio>

int main(int argc, char *argv[])
{
    installMaskingHandler();
    const QStringList rawArguments = DebugConsole::arguments(argc, argv);
    const InstallArguments arguments = InstallArguments::parse(rawArguments);
    if (arguments.mode != InstallArguments::Wizard)
        DebugConsole::attachToParent();
    switch (arguments.mode) {
    case InstallArguments::Help:
        std::fputs(qPrintable(InstallArguments::helpText()), stdout);
        return 0;
    case InstallArguments::UsageError:
        std::fprintf(stderr, "Install: %s\nTry 'Install --help'.\n", qPrintable(arguments.error));
        return SilentInstall::Usage;
    case InstallArguments::Silent:
        return SilentInstall::run(arguments, argc, argv);
    case InstallArguments::Wizard:
        break;
    }
    // The notice suggests the unattended switches as the way to install without a display.
    if (DisplayCheck::missing()) {
        std::fprintf(stderr, "%s\n", qPrintable(DisplayCheck::notice(QStringLiteral("--silent --accept-license --dir <folder>"))));
        return SilentInstall::Usage;
    }

    bool debug = false;
    for (int i = 0; i < argc; ++i) {
        qCDebug(lcInstall).noquote() << QStringLiteral("检测启动参数：") + rawArguments.value(i);
        // The debug flag keeps a repeated switch from opening a second console.
        if (DebugConsole::isDebugSwitch(argv[i]) && !debug) {
            DebugConsole::open();
            debug = true;
        }
    }

    // The attribute must be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    if (debug)
        installLogHandler(QStringLiteral("log.txt"));
    // A second wizard would stop the first one's freshly started client and copy over it.
    SingleInstance single;
    // The lock is held by `single` until main returns.
    if (!single.acquire(QStringLiteral("Install"))) {
        qCWarning(lcInstall) << "Install is already running";
        BusyNotice::show(arguments.language, DataManager::getInstance());
        return 1;
    }
    // The machine is prepared with a local operating object that lives as long as the
    // program.
    Operating operating;
    // Only this program's screens run the installation; the type is in place before the
    // start-up begins loading the document.
    qmlRegisterType<InstallSequence>("ORV.InstallSequence", 1, 0, "InstallSequence");
    // The callback runs with the loaded settings; `operating` lives in main's frame, so it
    // outlives the service removal that MachinePreparation starts.
    const ProgramShell::StartedProgram started = ProgramShell::startUp([&operating](DataManager *settings) {
        MachinePreparation::run(operating, settings->getSystemType());
    });
    DataManager *settings = started.settings;

    // An explicit code overrides the stored language; without one the stored language stays.
    if (!arguments.language.isEmpty())
        settings->changeLanguage(settings->languageTypeTransToInt(arguments.language));
    // An empty --dir falls back to the configured installation path.
    const QVariantMap startValues{
        {QStringLiteral("configuredInstallPath"),
         arguments.dir.isEmpty() ? AppConfig::instance().value(AppConfig::InstallPath) : arguments.dir},
        {QStringLiteral("configuredAutoStart"), arguments.autoStart},
        {QStringLiteral("configuredShortcut"), arguments.menuEntry}};
    DTMainWindows window(nullptr, startValues, started.document->engine());
    ProgramShell::centreOnDesktop(window);

    const int result = app.exec();

    // Runs after the window has closed; the root object's installState decides whether anything is
    // written.
    storeSettingsAtExit(settings, window.rootObject());
    return result;
}
