/*
 * Unix side of the logon integration. The shortcut and logon-task calls only log and report that
 * nothing was made, and deleting reports success because there is never a task. refreshMenuCache
 * runs update-desktop-database on a menu folder and then makes its mimeinfo.cache readable by all
 * accounts.
 */
#include "LogonIntegration.h"

#include "OsLogCategories.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tool writes the cache with the mode its umask allows: readable by every account
// (other accounts' menus read it), writable by no one else, whatever this process's umask.
class MenuCacheRefresh : public QProcess
{
protected:
    // This runs in the child between fork and exec, so only the tool's umask changes, never this
    // process's.
    void setupChildProcess() override { ::umask(022); }
};

void settleCacheMode(const QString &folder)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    const int cache = ::openat(dir, "mimeinfo.cache", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    // Only a regular file owned by this account and not already 0644 is changed. O_NOFOLLOW keeps
    // a link under that name from being followed, and O_NONBLOCK keeps the open from waiting on a
    // special file.
    if (cache >= 0 && ::fstat(cache, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 07777) != 0644 && ::fchmod(cache, 0644) != 0)
        qCWarning(lcOs) << "cannot set the mode of the menu cache in" << folder;
    if (cache >= 0)
        ::close(cache);
    ::close(dir);
}

} // namespace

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
    // Returns true because there is never a task here to remove, so callers treat the deletion as
    // done.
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
    MenuCacheRefresh refresh;
    refresh.start(tool, {QStringLiteral("-q"), folder});
    // If the tool runs past 10 s or fails, it is killed and briefly waited on so the QProcess is
    // not destroyed while it runs. The cache mode is settled afterwards either way.
    if (!refresh.waitForFinished(10000) || refresh.exitStatus() != QProcess::NormalExit || refresh.exitCode() != 0) {
        refresh.kill();
        refresh.waitForFinished(1000);
        qCWarning(lcOs) << "cannot refresh the menu cache of" << folder;
    }
    settleCacheMode(folder);
}
