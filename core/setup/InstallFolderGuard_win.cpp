#include "InstallFolderGuard.h"

#include "FolderRule.h"
#include "InstallFootprint.h"
#include "RegistryStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The folder the uninstall entry names: its InstallLocation, or for installations made
// before that value existed, the folder of the program its UninstallString starts.
QString recordedFolder()
{
    const auto key = RegistryStore::openKey(InstallFootprint::uninstallKey());
    const QString location = key->value(QStringLiteral("InstallLocation")).toString();
    if (!location.isEmpty())
        return location;
    QString command = key->value(QStringLiteral("UninstallString")).toString().trimmed();
    if (command.startsWith(QLatin1Char('"')))
        command = command.mid(1).section(QLatin1Char('"'), 0, 0);
    return command.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(command)).path();
}

using Refusal = InstallFolderGuard::PlatformRefusal;

Refusal::Kind kindOf(win32::FolderRefusal::Kind kind)
{
    switch (kind) {
    case win32::FolderRefusal::None:
        return Refusal::None;
    case win32::FolderRefusal::NotOnDrive:
        return Refusal::Relative;
    case win32::FolderRefusal::BadName:
    case win32::FolderRefusal::NoDrive:
    case win32::FolderRefusal::SystemFolder:
    case win32::FolderRefusal::ProfileFolder:
        return Refusal::Forbidden;
    case win32::FolderRefusal::Link:
    case win32::FolderRefusal::UntrustedOwner:
    case win32::FolderRefusal::WritableByOthers:
    case win32::FolderRefusal::Unreadable:
        break;
    }
    return Refusal::Unsafe;
}

} // namespace

InstallFolderGuard::PlatformRefusal InstallFolderGuard::platformRefusal(const QString &path)
{
    const win32::FolderRefusal refusal = win32::checkInstallFolder(wide(path));
    PlatformRefusal result;
    result.kind = kindOf(refusal.kind);
    result.detail = QString::fromStdWString(win32::describe(refusal));
    if (result.kind != PlatformRefusal::None)
        return result;
    // One entry in the system's list of programs: a second folder would take it over and
    // leave the first one without an uninstaller. A folder that no longer holds the
    // installation does not count.
    const QString earlier = recordedFolder();
    if (!earlier.isEmpty() && isInstallation(QDir::fromNativeSeparators(earlier))
        && !win32::sameFolder(win32::fullPath(wide(earlier)), win32::fullPath(wide(path)))) {
        result.kind = PlatformRefusal::InstalledElsewhere;
        result.detail = QString::fromStdWString(win32::fullPath(wide(earlier)));
    }
    return result;
}
