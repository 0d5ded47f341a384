#include "DTMainWindows.h"
#include "DebugConsole.h"
#include "DataManager.h"
#include "DisplayCheck.h"
#include "LogHandler.h"
#include "ProgramShell.h"
#include "RemovalSequence.h"
#include "SilentUninstall.h"
#include "UninstallLogCategories.h"
#include "WindowPreload.h"

#include <QApplication>
#include <QQmlEngine>
#include <QtDebug>

#include <cstdio>

// Everything the uninstallation does is started from the screens; the entry only sets
// up the application and the window (without a display it says to use --silent, exit 2). No log file (messages go to standard error, masked),
// no settings write. Only the switches
// of the command-line mode (SilentUninstall) are looked at; other arguments are ignored.
int main(int argc, char *argv[])
{
    installMaskingHandler();
    const QStringList arguments = DebugConsole::arguments(argc, argv).mid(1);
    if (SilentUninstall::wanted(arguments)) {
        DebugConsole::attachToParent();
        QCoreApplication app(argc, argv);
        return SilentUninstall::run(app.arguments());
    }
    if (DisplayCheck::missing()) {
        std::fprintf(stderr, "%s\n", qPrintable(DisplayCheck::notice(QStringLiteral("--silent"))));
        return SilentUninstall::UsageError;
    }

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    qmlRegisterType<RemovalSequence>("ORV.RemovalSequence", 1, 0, "RemovalSequence");
    const ProgramShell::StartedProgram started = ProgramShell::startUp();

    auto *window = new DTMainWindows(nullptr, {}, started.document->engine());
    ProgramShell::centreOnDesktop(*window);

    const int result = app.exec();
    // The window goes first; the engine, and with it the settings singleton it took
    // over, goes with `started` at the end of this function.
    delete window;
    qCDebug(lcUninstall) << "qApp exit------------------->" << result;
    return 0;
}
