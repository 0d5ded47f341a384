#include "ClientUpdater.h"
#include "DebugConsole.h"
#include "DebugConsole.h"
#include "LogHandler.h"
#include "ProcessTable.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    DebugConsole::attachToParent();
    // A window program (no console of its own on Windows): a prompt that started it sees
    // its lines.
    DebugConsole::attachToParent();
    installMaskingHandler(LogEcho::Console);
    // No window and no display needed: a core application is enough.
    QCoreApplication app(argc, argv);
    installLogHandler(QStringLiteral("updateLog.txt"));
    const QString suffix = ProcessTable::executableSuffix();
    return ClientUpdater(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()),
                         QStringLiteral("ORV") + suffix, QStringLiteral("ORVTemp") + suffix)
        .run();
}
