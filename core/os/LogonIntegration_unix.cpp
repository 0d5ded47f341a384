#include "LogonIntegration.h"

#include "OsLogCategories.h"

#include <QtDebug>

// This system starts the client through the menu and autostart entries instead.

bool LogonIntegration::createShortcut(const QString &linkPath, const QString &target)
{
    qCDebug(lcOs) << "shortcut not used on this system:" << linkPath << target;
    return false;
}

bool LogonIntegration::removeShortcut(const QString &linkPath)
{
    qCDebug(lcOs) << "shortcut not used on this system:" << linkPath;
    return false;
}

bool LogonIntegration::addLogonTask(const QString &taskName, const QString &exePath, const QString &appDir)
{
    Q_UNUSED(appDir);
    qCDebug(lcOs) << "logon task not used on this system:" << taskName << exePath;
    return false;
}

bool LogonIntegration::deleteLogonTask(const QString &taskName, const QString &appDir)
{
    Q_UNUSED(appDir);
    qCDebug(lcOs) << taskName << "is not exist";
    return true;
}

bool LogonIntegration::hasLogonTask(const QString &taskName)
{
    Q_UNUSED(taskName);
    return false;
}
