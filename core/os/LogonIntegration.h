#pragma once

#include <QString>

// Shortcuts in the user's desktop and application folders, and the task that starts
// the client at logon. Windows has both; elsewhere the menu and autostart entries
// written by Operating take their place and these calls only log.
class LogonIntegration
{
public:
    enum Location { Desktop, Applications };

    static void createShortcut(Location location, const QString &target, const QString &name);
    // True when an existing shortcut was removed.
    static bool removeShortcut(Location location, const QString &name);

    // `appDir` holds the helper files the system's task tool is run through.
    static bool addLogonTask(const QString &taskName, const QString &exePath, const QString &appDir);
    static bool deleteLogonTask(const QString &taskName, const QString &appDir);
    static bool hasLogonTask(const QString &taskName);
};
