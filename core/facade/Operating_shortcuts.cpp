/*
 * Creates and removes the program's menu and autostart entries, run scripts, shortcuts and logon
 * tasks for the Operating facade. Footprint items come from InstallFootprint for the install path
 * DataManager holds. Desktop and application shortcuts go through LogonIntegration with paths from
 * InstallFootprint::shortcutPath. Logon tasks are added and deleted on the global thread pool, so
 * those methods return before the work is done.
 */
#include "DataManager.h"
#include "FacadeLogCategories.h"
#include "InstallFootprint.h"
#include "LogonIntegration.h"
#include "Operating.h"

#include <QtConcurrent>
#include <QtDebug>

namespace {

// The footprint of the installation DataManager names, as this process makes it.
InstallFootprint footprint()
{
    return InstallFootprint::current(DataManager::getInstance()->getInstallPath());
}

// Starts from the first item of the type and replaces it with each later item of that type named
// program, so the last match wins; the default empty program matches only items with an empty
// name.
bool make(InstallFootprint::Type type, const QString &program = QString())
{
    const InstallFootprint here = footprint();
    InstallFootprint::Item wanted = here.first(type);
    for (const InstallFootprint::Item &item : here.items()) {
        if (item.type == type && item.name == program)
            wanted = item;
    }
    QString error;
    if (here.make(wanted, &error))
        return true;
    qCWarning(lcFacade).noquote() << error;
    return false;
}

// Only the first item of the type is removed; errors are logged and reported as false.
bool remove(InstallFootprint::Type type)
{
    QString error;
    if (InstallFootprint::remove(footprint().first(type), &error))
        return true;
    qCWarning(lcFacade).noquote() << error;
    return false;
}

} // namespace

bool Operating::creatOrvRunShell()
{
    return make(InstallFootprint::RunScript, QStringLiteral("ORV"));
}

bool Operating::creatUninstallRunShell()
{
    return make(InstallFootprint::RunScript, QStringLiteral("Uninstall"));
}

bool Operating::addLinkToDeskTopLinux()
{
    return make(InstallFootprint::MenuEntry);
}

bool Operating::deleteLinkToDeskTopLinux()
{
    // The removal result is dropped: the caller always gets true.
    remove(InstallFootprint::MenuEntry);
    return true;
}

bool Operating::addAutoStartUp()
{
    qCDebug(lcFacade) << "addAutoStartUp------------->";
    return make(InstallFootprint::AutostartEntry);
}

bool Operating::deleteAutoStartUp()
{
    // As with the menu entry, true comes back whatever the removal did.
    remove(InstallFootprint::AutostartEntry);
    return true;
}

void Operating::addLinkToDeskTop(QString filename, QString name)
{
    LogonIntegration::createShortcut(InstallFootprint::shortcutPath(InstallFootprint::Desktop, name), filename);
}

bool Operating::delDeskTopLink(QString name)
{
    return LogonIntegration::removeShortcut(InstallFootprint::shortcutPath(InstallFootprint::Desktop, name));
}

void Operating::addLinkToAppLocation(QString filename, QString name)
{
    LogonIntegration::createShortcut(InstallFootprint::shortcutPath(InstallFootprint::Applications, name), filename);
}

bool Operating::delLinkToAppLocation(QString name)
{
    return LogonIntegration::removeShortcut(InstallFootprint::shortcutPath(InstallFootprint::Applications, name));
}

bool Operating::addStartTask(QString taskName, QString exePath)
{
    // The folder is read on the calling thread and copied into the task along with the other
    // arguments.
    const QString appDir = getCurrentPath();
    QtConcurrent::run(QThreadPool::globalInstance(), [=] {
        LogonIntegration::addLogonTask(taskName, exePath, appDir);
    });
    // True only means the task was queued.
    return true;
}

bool Operating::deleteStartTask(QString taskName)
{
    const QString appDir = getCurrentPath();
    QtConcurrent::run(QThreadPool::globalInstance(), [=] {
        LogonIntegration::deleteLogonTask(taskName, appDir);
    });
    return true;
}

// Runs on the calling thread, unlike adding and deleting.
bool Operating::selectStartTask(QString taskName)
{
    return LogonIntegration::hasLogonTask(taskName);
}
