#include "DTMainWindows.h"
#include "DataManager.h"
#include "ProgramShell.h"

#include <QApplication>
#include <QIcon>
#include <QtDebug>

// Everything the uninstallation does is started from the screens; the entry only sets
// up the application and the window. No log file, no argument scan, no settings write.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/image/small.ico")));

    DataManager *settings = ProgramShell::createSettings();

    ProgramShell::prepareDocument(settings);

    auto *window = new DTMainWindows;
    ProgramShell::centreOnDesktop(*window);

    const int result = app.exec();
    // The engine goes with the window, and with it the settings singleton it took over.
    delete window;
    qDebug() << "qApp exit------------------->" << result;
    return 0;
}
