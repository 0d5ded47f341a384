#include "ClientUpdater.h"
#include "LogHandler.h"
#include "ProcessTable.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    installMaskingHandler(LogEcho::Console);
    // No window and no display needed: a core application is enough.
    QCoreApplication app(argc, argv);
    installLogHandler(QStringLiteral("updateLog.txt"));
    const QString suffix = ProcessTable::executableSuffix();
    return ClientUpdater(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()),
                         QStringLiteral("ORV") + suffix, QStringLiteral("ORVTemp") + suffix)
        .run();
}
