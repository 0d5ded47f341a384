#include "DebugConsole.h"
#include "LogHandler.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const bool debug = DebugConsole::hasDebugSwitch(argc, argv);
    if (debug)
        DebugConsole::open();
    QApplication app(argc, argv);
    if (debug)
        installLogHandler(QStringLiteral("log.txt"));
    return 0;
}
