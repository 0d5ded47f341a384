#include "LogonIntegration.h"

#include <QtDebug>

// This system starts the client through the menu and autostart entries instead.

void LogonIntegration::createShortcut(Location location, const QString &target, const QString &name)
{
    Q_UNUSED(location);
    qDebug() << "shortcut not used on this system:" << name << target;
}

bool LogonIntegration::removeShortcut(Location location, const QString &name)
{
    Q_UNUSED(location);
    qDebug() << "shortcut not used on this system:" << name;
    return false;
}

bool LogonIntegration::addLogonTask(const QString &taskName, const QString &exePath, const QString &appDir)
{
    Q_UNUSED(appDir);
    qDebug() << "logon task not used on this system:" << taskName << exePath;
    return false;
}

bool LogonIntegration::deleteLogonTask(const QString &taskName, const QString &appDir)
{
    Q_UNUSED(appDir);
    qDebug() << taskName << "is not exist";
    return true;
}

bool LogonIntegration::hasLogonTask(const QString &taskName)
{
    Q_UNUSED(taskName);
    return false;
}
