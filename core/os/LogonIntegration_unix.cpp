#include "LogonIntegration.h"

#include "OsLogCategories.h"

#include <QProcess>
#include <QStandardPaths>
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

bool LogonIntegration::addLogonTaskForEveryone(const QString &taskName, const QString &exePath)
{
    return addLogonTask(taskName, exePath, QString());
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

void LogonIntegration::refreshMenuCache(const QString &folder)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty()) {
        qCDebug(lcOs) << "no update-desktop-database: the menu cache of" << folder << "stays as it is";
        return;
    }
    QProcess refresh;
    refresh.start(tool, {QStringLiteral("-q"), folder});
    if (!refresh.waitForFinished(10000) || refresh.exitStatus() != QProcess::NormalExit || refresh.exitCode() != 0) {
        refresh.kill();
        refresh.waitForFinished(1000);
        qCWarning(lcOs) << "cannot refresh the menu cache of" << folder;
    }
}
