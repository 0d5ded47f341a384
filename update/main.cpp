#include "LogHandler.h"
#include "Operating.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    installLogHandler(QStringLiteral("updateLog.txt"));
    Operating operating;
    Q_UNUSED(operating);
    return 0;
}
