#include "DTMainWindows.h"
#include "DataManager.h"
#include "QmlRegistration.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QIcon>
#include <QtDebug>

// Everything the uninstallation does is started from the screens; the entry only sets
// up the application and the window. No log file, no argument scan, no settings write.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/image/small.ico")));

    DataManager *settings = DataManager::getInstance();
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    QApplication::setFont(font);

    registerOrvQmlTypes();
    settings->changeLanguage(settings->languageTypeTransToInt(settings->getSoftUseLanguage()));

    auto *window = new DTMainWindows;
    const QRect desktop = QApplication::desktop()->geometry();
    window->setPosition((desktop.width() - window->width()) / 2, (desktop.height() - window->height()) / 2);

    const int result = app.exec();
    // The engine goes with the window, and with it the settings singleton it took over.
    delete window;
    qDebug() << "qApp exit------------------->" << result;
    return 0;
}
