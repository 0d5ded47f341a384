#pragma once

#include <QList>
#include <QString>

#include <optional>

// Everything an installation makes besides the copied files, per platform and kind of
// installation, with its path: the one list by which the installation is recorded, its
// entries are made, the uninstaller removes them and Operating's shortcut calls work.
//
// Linux: a system-wide installation (root-owned, made by root) gets run scripts that
// start the programs through pkexec and the entries under /usr/share/applications and
// /etc/xdg/autostart; a per-user installation (a user's own folder) gets run scripts
// that start them as that user and the entries in that user's XDG folders. Windows has
// shortcuts, the logon task and the uninstall entry in the registry; an administrator's
// installation (the usual one) puts its shortcuts where every account sees them.
class InstallFootprint
{
public:
    enum Platform { Linux, Windows };
    enum Kind { SystemWide, PerUser };
    // Launcher: a script outside the installation that the entries start instead of the
    // run script when the installation's path holds characters some launchers cannot take.
    enum Type { RunScript, MenuEntry, AutostartEntry, Shortcut, LogonTask, RegistryValue, Launcher };
    // When an installation makes the item; Obsolete ones (names of earlier versions, the
    // install flag another part sets) are only ever removed.
    enum Condition { Always, WithShortcut, WithAutoStart, Obsolete };
    enum ShortcutFolder { Desktop, Applications };

    struct Item {
        Type type;
        Condition when;
        QString path;   // the file; the registry key; the task name
        QString name;   // the script's program, the registry value's name
        QString value;  // what a shortcut or task starts, the registry value's data
        bool number = false; // a registry value that holds a number
    };

    InstallFootprint(Platform platform, Kind kind, const QString &installPath);
    // This process's platform (the settings' system type) and kind (Linux: root makes
    // system-wide installations, everyone else their own).
    static InstallFootprint current(const QString &installPath);
    static Platform currentPlatform();
    static Kind currentKind();

    QList<Item> items() const { return m_items; }
    Platform platform() const { return m_platform; }
    // What an installation with these choices makes.
    QList<Item> made(bool shortcut, bool autoStart) const;
    // The first item of `type` (its path empty when there is none).
    Item first(Type type) const;
    // The type of the entry or shortcut file `path` names, none when it is not one of this
    // footprint's.
    std::optional<Type> entryType(const QString &path) const;
    bool isRegistryKey(const QString &keyPath) const;

    // In the account's own folder, or with `allUsers` in the one every account sees
    // where the system has one.
    static QString shortcutPath(ShortcutFolder folder, const QString &name, bool allUsers = false);
    // The registry key of the uninstall entry.
    static QString uninstallKey();

    // Makes the item (a run script into `folder`, the installation's own or its staging
    // folder). False with `error` naming the item and the reason.
    bool make(const Item &item, QString *error, const QString &folder = QString()) const;
    // Removes the item; one that is not there counts as removed.
    static bool remove(const Item &item, QString *error);
    static bool removeRegistryValue(const QString &keyPath, const QString &name);

private:
    Platform m_platform;
    Kind m_kind;
    QString m_installPath;
    QList<Item> m_items;
};
