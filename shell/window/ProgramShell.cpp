#include "ProgramShell.h"

#include "DataManager.h"
#include "QmlRegistration.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QQuickView>

namespace ProgramShell {

DataManager *createSettings()
{
    DataManager *settings = DataManager::getInstance();
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    QApplication::setFont(font);
    return settings;
}

void prepareDocument(DataManager *settings)
{
    registerOrvQmlTypes();
    settings->changeLanguage(settings->languageTypeTransToInt(settings->getSoftUseLanguage()));
}

void centreOnDesktop(QQuickView &window)
{
    const QRect desktop = QApplication::desktop()->geometry();
    window.setPosition((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);
}

} // namespace ProgramShell
