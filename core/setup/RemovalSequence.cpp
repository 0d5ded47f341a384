#include "RemovalSequence.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "FolderLock.h"
#include "InstallFolderGuard.h"
#include "InstallRecord.h"
#include "Operating.h"
#include "Privileges.h"
#include "SelfRemoval.h"
#include "SingleInstance.h"
#include "StagedInstall.h"
#include "TreeRemoval.h"
#include "VoHttpManager.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>

namespace {

const char kUninstallKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvVpn";
const char kFlagKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn";

struct RegistryValue {
    const char *path;
    const char *key;
};
const RegistryValue kRegistryValues[] = {
    {kUninstallKey, "DisplayName"}, {kUninstallKey, "UninstallString"},
    {kUninstallKey, "DisplayIcon"}, {kFlagKey, "isInstall"},
};

// Linux entries, under the configured system root.
const char *const kLinuxEntries[] = {"/usr/share/applications/Orv.desktop", "/etc/xdg/autostart/Orv.desktop"};

// Shortcut names of this and of earlier versions ("OrvVpn", "OrvVpnUninstall").
const char *const kDesktopShortcuts[] = {"OrvVpn", "OrvVPN"};
const char *const kApplicationShortcuts[] = {"OrvVpn", "OrvVPN", "OrvVpnUninstall", "UninstallOrvVPN"};

const char kLogonTask[] = "OrvVpnStart";
const char *const kProxyCleanUps[] = {"REMOVPROXY", "REMOVPAXOVPN"};

const QString kLockName = QStringLiteral("OrvUninstall");
const QString kUserDataFile = QStringLiteral("OrvData.json");

bool isLinuxEntry(const QString &path)
{
    for (const char *entry : kLinuxEntries) {
        if (path == AppConfig::instance().systemPath(QLatin1String(entry)))
            return true;
    }
    return false;
}

// Only the shortcut names an installation makes: the record may have been rewritten by
// anyone who can write the folder.
bool isShortcut(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) != 0)
        return false;
    const QString name = info.completeBaseName();
    const auto named = [&name](const auto &names) {
        for (const char *known : names) {
            if (name == QLatin1String(known))
                return true;
        }
        return false;
    };
    const QString folder = info.path();
    return (named(kDesktopShortcuts)
            && folder == QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)))
        || (named(kApplicationShortcuts)
            && folder == QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)));
}

// Root removes only what no other account controls: another account's folder, or one
// others may write to, can be changed under the removal; its owner removes it.
QString foreignControl(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.ownerId() != 0)
        return QStringLiteral("owned by the account %1 (uid %2), which removes it itself")
            .arg(info.owner().isEmpty() ? QStringLiteral("?") : info.owner())
            .arg(info.ownerId());
    if (info.permissions() & (QFile::WriteGroup | QFile::WriteOther))
        return QStringLiteral("writable by other accounts than root; its owner removes it");
    return QString();
}

bool isKnownRegistryKey(const QString &path)
{
    return path.compare(QLatin1String(kUninstallKey), Qt::CaseInsensitive) == 0
        || path.compare(QLatin1String(kFlagKey), Qt::CaseInsensitive) == 0;
}

} // namespace

RemovalSequence::RemovalSequence(QObject *parent)
    : QObject(parent)
    , installFolder(Operating().getCurrentPath())
{
}

RemovalSequence::~RemovalSequence() = default;

int RemovalSequence::prepare()
{
    if (state >= 0)
        return state;
    instance = std::make_unique<SingleInstance>();
    if (!instance->acquire(kLockName)) {
        instance.reset();
        why = QStringLiteral("another Uninstall is running");
        state = AlreadyRunning;
    } else {
        const InstallFolderGuard::Verdict verdict = InstallFolderGuard::checkRemoval(installFolder);
        why = InstallFolderGuard::describe(verdict);
        state = verdict == InstallFolderGuard::Allowed ? Ready
            : verdict == InstallFolderGuard::NotAnInstallation ? NoInstallation
                                                               : Refused;
        const bool onLinux = DataManager::getInstance()->getSystemType() == QLatin1String("linux");
        if (state == Ready && onLinux && Privileges::isAdministrator()) {
            why = foreignControl(installFolder);
            if (!why.isEmpty())
                state = Refused;
        }
        if (state == Ready) {
            folderLock = std::make_unique<FolderLock>();
            if (!folderLock->acquire(installFolder)) {
                why = folderLock->errorString();
                folderLock.reset();
                state = AlreadyRunning;
            }
        }
    }
    if (state != Ready)
        qWarning().noquote() << "nothing to uninstall in" << installFolder + ":" << why;
    return state;
}

bool RemovalSequence::clientRunning()
{
    return Operating().checkExeIsRun(QStringLiteral("ORV.exe"));
}

bool RemovalSequence::removeFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isSymLink() && !file.exists())
        return true;
    if (file.remove())
        return true;
    problems << path + QStringLiteral(": ") + file.errorString();
    qWarning().noquote() << "cannot remove" << problems.last();
    return false;
}

void RemovalSequence::removeKnownItems(bool onLinux)
{
    Operating operating;
    if (onLinux) {
        for (const char *entry : kLinuxEntries)
            removeFile(AppConfig::instance().systemPath(QLatin1String(entry)));
    } else {
        operating.deleteStartTask(QLatin1String(kLogonTask));
        for (const char *name : kDesktopShortcuts)
            operating.delDeskTopLink(QLatin1String(name));
        for (const char *name : kApplicationShortcuts)
            operating.delLinkToAppLocation(QLatin1String(name));
    }
    for (const RegistryValue &value : kRegistryValues)
        operating.removeRegValue(QLatin1String(value.path), QLatin1String(value.key));
    if (!onLinux) {
        const QString helper = installFolder + QStringLiteral("/OrvProtocal/ORVproxy.exe");
        for (const char *command : kProxyCleanUps)
            operating.doOtherExe(helper, {QLatin1String(command)});
    }
}

void RemovalSequence::removeRecordedItems(bool onLinux)
{
    InstallRecord record;
    if (!record.load(installFolder))
        return;
    Operating operating;
    for (const QString &entry : qAsConst(record.entries)) {
        const QString path = QDir::cleanPath(entry);
        if (isLinuxEntry(path) || isShortcut(path))
            removeFile(path);
        else
            qWarning().noquote() << "recorded entry left alone, not in an entry folder:" << entry;
    }
    // The run scripts lie inside the folder and go with it; a script named elsewhere is
    // not one that Install wrote.
    static const QRegularExpression taskName(QStringLiteral("^Orv[A-Za-z0-9]*$"));
    if (!onLinux && taskName.match(record.logonTask).hasMatch() && record.logonTask != QLatin1String(kLogonTask))
        operating.deleteStartTask(record.logonTask);
    for (const InstallRecord::RegistryValue &value : qAsConst(record.registryValues)) {
        if (isKnownRegistryKey(value.path) && !value.key.isEmpty())
            operating.removeRegValue(value.path, value.key);
    }
}

bool RemovalSequence::removeEntries(VoHttpManager *http)
{
    if (prepare() != Ready || entriesRemoved)
        return false;
    entriesRemoved = true;
    DataManager *settings = DataManager::getInstance();
    const bool onLinux = settings->getSystemType() == QLatin1String("linux");
    const int steps = 3;
    emit progress(0, steps);
    removeRecordedItems(onLinux);
    emit progress(1, steps);
    removeKnownItems(onLinux);
    emit progress(2, steps);
    // Best-effort, like the reports: an elevated run cannot reach the user's store.
    if (!keepSettings && !settings->forgetCredentials())
        qWarning().noquote() << "credentials not removed: the credential store could not be reached";
    if (http)
        http->sendOperationRecord(QStringLiteral("uninstall"));
    emit progress(steps, steps);
    return problems.isEmpty();
}

bool RemovalSequence::removeFolder()
{
    if (!entriesRemoved)
        return false;
    // What an interrupted Install left beside the folder belongs to this installation.
    bool leftoversGone = true;
    for (const QString &leftover : {StagedInstall::stagingPath(installFolder), StagedInstall::previousPath(installFolder)}) {
        TreeRemoval removal;
        if (!removal.remove(leftover)) {
            qWarning().noquote() << "leftover not removed:" << removal.errorString();
            problems << removal.errorString();
            leftoversGone = false;
        }
    }
    if (!QFileInfo::exists(installFolder))
        return leftoversGone;
    const QString refusal = InstallFolderGuard::refusal(installFolder);
    if (!refusal.isEmpty()) {
        qWarning().noquote() << "folder not removed:" << installFolder << "-" << refusal;
        problems << installFolder + QStringLiteral(": ") + refusal;
        return false;
    }
    InstallRecord record;
    record.load(installFolder);
    QString error;
    const QStringList keep = keepSettings ? QStringList{kUserDataFile} : QStringList();
    if (!SelfRemoval::removeFolder(installFolder, keep, &error)) {
        qWarning().noquote() << "removal left files behind:" << error;
        problems << error;
        return false;
    }
    // The lock file may lie in the parent folder: it goes first.
    if (folderLock)
        folderLock->release();
    removeCreatedParents(record.createdFolders);
    return leftoversGone;
}

// Only folders above the installation, and only while empty.
void RemovalSequence::removeCreatedParents(QStringList folders)
{
    const QString folder = QDir::cleanPath(installFolder);
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &created : qAsConst(folders)) {
        const QString parent = QDir::cleanPath(created);
        if (parent == QLatin1String("/") || !folder.startsWith(parent + QLatin1Char('/')))
            continue;
        if (!QDir().rmdir(parent))
            break;
        qInfo().noquote() << "removed the empty folder Install created:" << parent;
    }
}
