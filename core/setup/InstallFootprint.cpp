/*
 * Lists what an installation puts on the system for one platform and kind, and makes or removes
 * each item: run scripts, launcher, menu and autostart entries, shortcuts, a logon task and
 * registry values. The constructor fills m_items in order, each Item carrying a type, a condition,
 * a path, a name and a value, and on Windows obsolete shortcut names are listed before the new
 * ones. made() picks the items to create for the user's choice of shortcut and autostart. first(),
 * entryType() and isRegistryKey() match items to paths, and make() and remove() act on a single
 * item. Obsolete items are listed only so they can be removed, and made() never returns them.
 */
#include "InstallFootprint.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "LinuxEntryText.h"
#include "LogonIntegration.h"
#include "Privileges.h"
#include "RegistryStore.h"
#include "SetupLogCategories.h"
#include "ShortcutFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <algorithm>
#include <climits>

namespace {

// Full key names as RegistryStore::openKey takes them. On Linux the uninstall key names only
// obsolete values that are to be removed.
const char kUninstallKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvVpn";
const char kFlagKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn";
const char kEntryName[] = "Orv.desktop";
// The launcher, in a folder of its own beside the menu entries' folder.
const char kLauncherFolder[] = "OrvVPN";
const char kLauncherName[] = "OrvOpen.sh";

// kScriptMode is rwxr-xr-x (0755), and kEntryMode below is rw-r--r-- (0644).
const QFile::Permissions kScriptMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions kEntryMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// An XDG base folder: the variable when it holds an absolute path, else the default
// below the home folder.
QString xdgFolder(const char *variable, const QString &fallback)
{
    // An empty or relative value is ignored. Example: with XDG_DATA_HOME unset, the result is
    // "$HOME/.local/share".
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + QLatin1Char('/') + fallback;
}

bool writeFile(const QString &path, const QByteArray &content, QFile::Permissions mode, QString *error)
{
    // Parent folders come first, since QSaveFile writes its temporary file beside the target.
    if (!Privileges::makeFolders(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create folder %1: %2").arg(QFileInfo(path).path(), qt_error_string());
        return false;
    }
    // The mode is set on the new file before it takes the name, whatever the umask.
    QSaveFile file(path);
    // A short write counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!file.setPermissions(mode)) {
        *error = QStringLiteral("cannot set the mode of %1").arg(path);
        return false;
    }
    // Commit puts the new file in place of the old one. On any earlier return the unsaved
    // QSaveFile is discarded, leaving the old file as it was.
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool removeFile(const QString &path, QString *error)
{
    QFile file(path);
    // remove() also fails when nothing is there, so that case is told apart below.
    if (file.remove())
        return true;
    // Nothing at the name, not even a dangling link. (Windows counts every "*.lnk" name as
    // a link, present or not, so the link test alone cannot say so.)
    if (!QFileInfo::exists(path) && QFileInfo(path).symLinkTarget().isEmpty())
        return true;
    *error = QStringLiteral("cannot remove %1: %2").arg(path, file.errorString());
    return false;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

qint64 folderBytes(const QString &folder)
{
    qint64 sum = 0;
    // Linked files are skipped, so their targets are not counted. The sum is in bytes.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        sum += it.fileInfo().size();
    }
    return sum;
}

} // namespace

InstallFootprint::InstallFootprint(Platform platform, Kind kind, const QString &installPath)
    : m_platform(platform), m_kind(kind), m_installPath(QDir::cleanPath(installPath))
{
    // The path is already cleaned, so a trailing slash cannot double a separator in the item
    // paths.
    const QString p = m_installPath;
    const QString uninstallKey = QLatin1String(kUninstallKey);
    if (platform == Linux) {
        // The Item fields run type, condition, path, name, value. A run script's name is the
        // program it starts, and the name "Uninstall" selects the uninstall script text in make().
        m_items << Item{RunScript, Always, p + QStringLiteral("/OrvRun.sh"), QStringLiteral("ORV"), QString()}
                << Item{RunScript, Always, p + QStringLiteral("/UninstallRun.sh"), QStringLiteral("Uninstall"), QString()};
        const AppConfig &config = AppConfig::instance();
        // A system-wide install uses the system folders through AppConfig::systemPath, and a
        // per-user install uses the XDG folders.
        const QString applications = kind == SystemWide
            ? config.systemPath(QStringLiteral("/usr/share/applications"))
            : xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/applications");
        const QString autostart = kind == SystemWide
            ? config.systemPath(QStringLiteral("/etc/xdg/autostart"))
            : xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/autostart");
        // The launcher sits beside the applications folder. Example: for
        // "/home/u/.local/share/applications" it goes in a folder of its own under
        // "/home/u/.local/share".
        if (LinuxEntryText::needsLauncher(p)) {
            m_items << Item{Launcher, Always, QFileInfo(applications).path() + QLatin1Char('/') + QLatin1String(kLauncherFolder)
                                                  + QLatin1Char('/') + QLatin1String(kLauncherName),
                            QString(), QString()};
        }
        // Both entries have the same file name, in different folders.
        m_items << Item{MenuEntry, WithShortcut, applications + QLatin1Char('/') + QLatin1String(kEntryName), QString(), QString()}
                << Item{AutostartEntry, WithAutoStart, autostart + QLatin1Char('/') + QLatin1String(kEntryName), QString(), QString()};
        // Earlier versions wrote the uninstall entry here too.
        for (const char *name : {"DisplayName", "UninstallString", "DisplayIcon"})
            m_items << Item{RegistryValue, Obsolete, uninstallKey, QLatin1String(name), QString()};
    } else {
        const QString client = p + QStringLiteral("/ORV.exe");
        const QString uninstaller = p + QStringLiteral("/Uninstall.exe");
        // An administrator's installation serves every account: its shortcuts go where
        // every account sees them, and those the installing account's own folders got
        // from earlier versions go.
        const bool everyone = kind == SystemWide;
        // The own folders are always cleared of old names. The common folders are cleared only for
        // a system-wide install.
        for (bool common : {false, true}) {
            if (common && !everyone)
                continue;
            // The names of earlier versions go before the new shortcuts are made.
            m_items << Item{Shortcut, Obsolete, shortcutPath(Applications, QStringLiteral("OrvVpn"), common), QString(), QString()}
                    << Item{Shortcut, Obsolete, shortcutPath(Desktop, QStringLiteral("OrvVpn"), common), QString(), QString()}
                    << Item{Shortcut, Obsolete, shortcutPath(Applications, QStringLiteral("OrvVpnUninstall"), common), QString(), QString()};
        }
        // SystemWide: own-folder shortcuts become Obsolete (removed) and common ones are
        // WithShortcut. PerUser: only own-folder shortcuts, WithShortcut.
        const Condition ownWhen = everyone ? Obsolete : WithShortcut;
        for (bool common : {false, true}) {
            if (common && !everyone)
                continue;
            const Condition when = common ? WithShortcut : ownWhen;
            m_items << Item{Shortcut, when, shortcutPath(Applications, QStringLiteral("OrvVPN"), common), QString(), client}
                    << Item{Shortcut, when, shortcutPath(Desktop, QStringLiteral("OrvVPN"), common), QString(), client}
                    << Item{Shortcut, when, shortcutPath(Applications, QStringLiteral("UninstallOrvVPN"), common), QString(), uninstaller};
        }
        const QString quotedUninstaller = QLatin1Char('"') + native(uninstaller) + QLatin1Char('"');
        // For a logon task the path is the task's name and the value is the program it starts.
        m_items << Item{LogonTask, WithAutoStart, QStringLiteral("OrvVpnStart"), QString(), client}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("DisplayName"), QStringLiteral("OrvVPN")}
                // The system runs the uninstall command line as it is: the path is quoted,
                // or one with spaces would start a program at the first of them.
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("UninstallString"), quotedUninstaller}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("DisplayIcon"), native(uninstaller)}
                // What the system's list of programs and deployment tools read.
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("DisplayVersion"),
                        DataManager::getInstance()->getSoftVersion()}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("Publisher"), QStringLiteral("OrvVPN")}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("InstallLocation"), native(p)}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("QuietUninstallString"),
                        quotedUninstaller + QStringLiteral(" --silent")}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("EstimatedSize"), QString(), true}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("NoModify"), QStringLiteral("1"), true}
                << Item{RegistryValue, Always, uninstallKey, QStringLiteral("NoRepair"), QStringLiteral("1"), true};
    }
    // Set by the API client's first init request; an uninstallation takes it away.
    m_items << Item{RegistryValue, Obsolete, QLatin1String(kFlagKey), QStringLiteral("isInstall"), QString()};
}

InstallFootprint InstallFootprint::current(const QString &installPath)
{
    return InstallFootprint(currentPlatform(), currentKind(), installPath);
}

InstallFootprint::Platform InstallFootprint::currentPlatform()
{
    // Any system type other than "linux" is treated as Windows.
    return DataManager::getInstance()->getSystemType() == QLatin1String("linux") ? Linux : Windows;
}

InstallFootprint::Kind InstallFootprint::currentKind()
{
    return Privileges::isAdministrator() ? SystemWide : PerUser;
}

QString InstallFootprint::uninstallKey()
{
    return QLatin1String(kUninstallKey);
}

// Always items are made, except the launcher, which only the entries use and so is made only when
// at least one entry is chosen. Example: made(false, false) on Linux gives just the two run
// scripts.
QList<InstallFootprint::Item> InstallFootprint::made(bool shortcut, bool autoStart) const
{
    QList<Item> result;
    for (const Item &item : m_items) {
        const bool entries = shortcut || autoStart;
        if ((item.when == Always && (item.type != Launcher || entries)) || (item.when == WithShortcut && shortcut)
            || (item.when == WithAutoStart && autoStart))
            result << item;
    }
    return result;
}

InstallFootprint::Item InstallFootprint::first(Type type) const
{
    for (const Item &item : m_items) {
        if (item.type == type)
            return item;
    }
    // When no item has the type, the result has an empty path. make() relies on that to tell that
    // there is no launcher.
    return Item{type, Obsolete, QString(), QString(), QString()};
}

std::optional<InstallFootprint::Type> InstallFootprint::entryType(const QString &path) const
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // A user's own entries may have been made under other XDG folders than this run's.
    const QFileInfo info(clean);
    const QString folder = QFileInfo(info.path()).fileName();
    // A per-user Linux entry is recognized by its file name and its folder's name, whatever base
    // folder holds it. Example: ".../other/applications/<entry file>" is a MenuEntry even when
    // this run's XDG_DATA_HOME differs.
    if (m_platform == Linux && m_kind == PerUser && info.fileName() == QLatin1String(kEntryName)) {
        if (folder == QLatin1String("applications"))
            return MenuEntry;
        if (folder == QLatin1String("autostart"))
            return AutostartEntry;
    }
    if (m_platform == Linux && m_kind == PerUser && info.fileName() == QLatin1String(kLauncherName)
        && folder == QLatin1String(kLauncherFolder))
        return Launcher;
    for (const Item &item : m_items) {
        const bool file = item.type == MenuEntry || item.type == AutostartEntry || item.type == Shortcut
            || item.type == Launcher;
        // Only file items can match. Windows paths are compared without case.
        if (file && QDir::cleanPath(item.path).compare(clean, m_platform == Windows ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return item.type;
    }
    return std::nullopt;
}

bool InstallFootprint::isRegistryKey(const QString &keyPath) const
{
    for (const Item &item : m_items) {
        // Key names are compared without case on every platform.
        if (item.type == RegistryValue && item.path.compare(keyPath, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString InstallFootprint::shortcutPath(ShortcutFolder folder, const QString &name, bool allUsers)
{
    const ShortcutFolders::Folder where = folder == Desktop ? ShortcutFolders::Desktop : ShortcutFolders::Applications;
    // Falls back to the account's own folder when the common folder is unknown or not asked for.
    const QString common = allUsers ? ShortcutFolders::allUsers(where) : QString();
    return (common.isEmpty() ? ShortcutFolders::own(where) : common) + QLatin1Char('/') + name + QStringLiteral(".lnk");
}

bool InstallFootprint::make(const Item &item, QString *error, const QString &folder) const
{
    switch (item.type) {
    case RunScript: {
        const QString name = QFileInfo(item.path).fileName();
        // The script may be written to another folder, but its text still names m_installPath. An
        // empty text from runScript is taken as failure.
        const QString there = (folder.isEmpty() ? m_installPath : folder) + QLatin1Char('/') + name;
        const QByteArray text = LinuxEntryText::runScript(m_installPath, item.name, item.name == QLatin1String("Uninstall"),
                                                          m_kind == SystemWide, error);
        return !text.isEmpty() && writeFile(there, text, kScriptMode, error);
    }
    case Launcher:
        return writeFile(item.path, LinuxEntryText::launcher(m_installPath), kScriptMode, error);
    case MenuEntry:
    case AutostartEntry: {
        // An entry never names a launcher that is not there.
        const Item launcher = first(Launcher);
        if (!launcher.path.isEmpty() && !make(launcher, error))
            return false;
        const QByteArray text = LinuxEntryText::desktopEntry(m_installPath, item.type == MenuEntry, error, launcher.path);
        if (text.isEmpty() || !writeFile(item.path, text, kEntryMode, error))
            return false;
        // Only the menu folder has a cache to refresh.
        if (item.type == MenuEntry)
            LogonIntegration::refreshMenuCache(QFileInfo(item.path).path());
        return true;
    }
    case Shortcut:
        if (LogonIntegration::createShortcut(native(item.path), native(item.value)))
            return true;
        *error = QStringLiteral("cannot create the shortcut %1").arg(item.path);
        return false;
    case LogonTask:
        // A task an earlier installation left may start another folder's client.
        if (LogonIntegration::addLogonTaskForEveryone(item.path, native(item.value)))
            return true;
        *error = QStringLiteral("cannot create the logon task %1").arg(item.path);
        return false;
    case RegistryValue: {
        const auto key = RegistryStore::openKey(item.path);
        // Numbers are the system's numbers (REG_DWORD); an empty one is the folder's size in KiB.
        const QVariant value = !item.number ? QVariant(item.value)
            : item.value.isEmpty()          ? QVariant(int(std::min<qint64>(folderBytes(m_installPath) / 1024, INT_MAX)))
                                            : QVariant(item.value.toInt());
        key->setValue(item.name, value);
        key->sync();
        // The value is read back and compared as text, so the number 1 must read back as "1".
        if (key->status() == QSettings::NoError && key->value(item.name).toString() == value.toString())
            return true;
        *error = QStringLiteral("cannot write the registry value %1\\%2").arg(item.path, item.name);
        return false;
    }
    }
    return false;
}

bool InstallFootprint::remove(const Item &item, QString *error)
{
    switch (item.type) {
    case MenuEntry:
        if (!removeFile(item.path, error))
            return false;
        // The menu folder may no longer exist once its last entry is gone.
        if (QFileInfo::exists(QFileInfo(item.path).path()))
            LogonIntegration::refreshMenuCache(QFileInfo(item.path).path());
        return true;
    case RunScript:
    case AutostartEntry:
    case Shortcut:
        return removeFile(item.path, error);
    case Launcher:
        if (!removeFile(item.path, error))
            return false;
        // rmdir removes only an empty folder, and its failure is ignored, so a folder still
        // holding other files stays.
        QDir().rmdir(QFileInfo(item.path).path());
        return true;
    case LogonTask:
        if (LogonIntegration::deleteLogonTask(item.path, QCoreApplication::applicationDirPath()))
            return true;
        *error = QStringLiteral("cannot delete the logon task %1").arg(item.path);
        return false;
    case RegistryValue:
        if (removeRegistryValue(item.path, item.name))
            return true;
        *error = QStringLiteral("cannot remove the registry value %1\\%2").arg(item.path, item.name);
        return false;
    }
    return false;
}

bool InstallFootprint::removeRegistryValue(const QString &keyPath, const QString &name)
{
    // An empty store file means there is no file to tidy up.
    const QString storeFile = RegistryStore::storeFile();
    bool storeEmpty = false;
    bool ok = false;
    {
        // The block ends the key's life before its file may be deleted below.
        const auto key = RegistryStore::openKey(keyPath);
        key->remove(name);
        key->sync();
        ok = key->status() == QSettings::NoError;
        if (!ok)
            qCWarning(lcSetup) << "registry value not removed:" << key->fileName();
        key->endGroup();
        // allKeys is read after endGroup, above the key's own group, so values elsewhere in the
        // file keep the file.
        storeEmpty = !storeFile.isEmpty() && key->allKeys().isEmpty();
    }
    // A file store left without values goes with its folder, so an uninstall leaves none behind.
    if (storeEmpty) {
        QFile::remove(storeFile);
        // Removes the folder only when it is empty, and a failure is ignored.
        QDir().rmdir(QFileInfo(storeFile).path());
    }
    return ok;
}
