#include "ClientUpdater.h"
#include "LogHandler.h"
#include "Operating.h"
#include "ProcessTable.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // No window and no display needed: a core application is enough.
    QCoreApplication app(argc, argv);
    installLogHandler(QStringLiteral("updateLog.txt"));
    const QString suffix = ProcessTable::executableSuffix();
    Operating operating;
    ClientUpdater(operating, QStringLiteral("ORV") + suffix, QStringLiteral("ORVTemp") + suffix).run();
    return 0;
}
