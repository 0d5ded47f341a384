#pragma once

#include <QString>

// Shortcut files and the task that starts the client at logon. Windows has both;
// elsewhere the menu and autostart entries take their place and these calls only log.
class LogonIntegration
{
public:
    // The shortcut file `linkPath` opening `target`; an existing file stays as it is.
    // True when the shortcut is there afterwards.
    static bool createShortcut(const QString &linkPath, const QString &target);
    // True when an existing shortcut was removed.
    static bool removeShortcut(const QString &linkPath);

    // `appDir` names the program's folder; the helper files the system's task tool is run
    // through go into a temporary folder of their own.
    static bool addLogonTask(const QString &taskName, const QString &exePath, const QString &appDir);
    // The task an installation makes: it starts `exePath` for whoever logs on, with the
    // highest rights that account has, and replaces a task of that name.
    static bool addLogonTaskForEveryone(const QString &taskName, const QString &exePath);
    static bool deleteLogonTask(const QString &taskName, const QString &appDir);
    static bool hasLogonTask(const QString &taskName);

    // Brings the desktop's cache of which menu entry opens which link scheme up to date
    // for the entries in `folder`, as package managers do after writing one: the desktop
    // looks "orv://" handlers up only there. Best effort; nothing to do on Windows.
    static void refreshMenuCache(const QString &folder);
};
