#include "InstallPreflight.h"

#include "AccountHomes.h"
#include "DirectoryScan.h"
#include "InstallFolderGuard.h"
#include "InstallFootprint.h"
#include "Privileges.h"
#include "StagedInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>

namespace {

using Finding = InstallPreflight::Finding;

Finding refuse(InstallPreflight::Reason reason, const QString &detail)
{
    Finding finding;
    finding.reason = reason;
    finding.detail = detail;
    return finding;
}

bool within(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

// The nearest part of `path` that exists (the path itself when it does).
QString nearestExisting(const QString &path)
{
    QString probe = QDir::cleanPath(path);
    while (!QFileInfo::exists(probe) && !QFileInfo(probe).isSymLink()) {
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            break;
        probe = parent;
    }
    return probe;
}

// Absolute path with links resolved as far as it exists.
QString resolved(const QString &path)
{
    const QString existing = nearestExisting(path);
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString rest = QDir::cleanPath(path).mid(existing.size());
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

// Characters that the run scripts' `env` assignments and the entries' Exec and Icon
// lines cannot carry: "=" and ":" split assignments and search lists, "%" starts a field
// code, control characters end lines.
QString unsafeCharacter(const QString &path)
{
    for (const QChar c : path) {
        if (c == QLatin1Char('=') || c == QLatin1Char(':') || c == QLatin1Char('%'))
            return QString(c);
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return QString();
}

bool writableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// An administrator may do what this account cannot: from a package, which runs itself
// again as root, or from a distribution folder that no other account could change.
void offerElevation(Finding &finding, const InstallPreflight::Request &request, bool possible)
{
    if (!request.unixEntries || request.administrator || !possible)
        return;
    const QString problem = request.fromPackage ? QString() : InstallFolderGuard::rootTreeProblem(request.distribution);
    finding.canElevate = problem.isEmpty();
    if (!problem.isEmpty())
        finding.noElevation = QStringLiteral("the folder Install runs from is not safe to run as administrator: %1").arg(problem);
}

// The longest name most file systems take (ext4, tmpfs, btrfs, NTFS), in bytes.
constexpr int kNameMax = 255;

QString size(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1);
}

} // namespace

QString InstallPreflight::Finding::code() const
{
    static const char *const kCodes[] = {"ok", "relative", "forbidden", "distribution", "foreign",
                                         "characters", "notWritable", "entries", "space", "unsafe", "nameTooLong",
                                         "elsewhere"};
    return QLatin1String(kCodes[reason]);
}

QString InstallPreflight::Finding::text() const
{
    switch (reason) {
    case Ok:
        return QString();
    case RelativePath:
        return QStringLiteral("the installation folder must be an absolute path");
    case ForbiddenFolder:
        return QStringLiteral("the installation folder may not be %1").arg(detail);
    case DistributionFolder:
        return QStringLiteral("the installation folder may not be the folder Install runs from, lie inside it or hold it");
    case ForeignFolder:
        return QStringLiteral("%1 is not empty and holds no earlier installation").arg(detail);
    case UnsafeCharacters:
        return QStringLiteral("the installation folder may not contain \"%1\" (nor = : % or control characters)").arg(detail);
    case NotWritable:
        return QStringLiteral("%1 is not writable").arg(detail);
    case EntriesNotWritable:
        return QStringLiteral("the entry folder %1 is not writable").arg(detail);
    case NoSpace:
        return QStringLiteral("not enough free space on %1: %2 needed, %3 free").arg(detail, size(needed), size(available));
    case UnsafeFolder:
        return QStringLiteral("the installation folder is not safe: %1").arg(detail);
    case NameTooLong:
        return QStringLiteral("the installation folder's name is too long: %1").arg(detail);
    case InstalledElsewhere:
        return QStringLiteral("OrvVPN is installed in %1; uninstall it first").arg(detail);
    }
    return detail;
}

qint64 InstallPreflight::distributionBytes(const QString &distribution, qint64 blockSize)
{
    return DirectoryScan::of(distribution)->blockBytes(blockSize);
}

InstallPreflight::Finding InstallPreflight::check(const Request &request)
{
    if (!request.unixEntries) {
        static const Reason kPlatformReasons[] = {Ok, RelativePath, ForbiddenFolder, UnsafeFolder, InstalledElsewhere};
        const InstallFolderGuard::PlatformRefusal refusal = InstallFolderGuard::platformRefusal(request.target);
        if (refusal.kind != InstallFolderGuard::PlatformRefusal::None)
            return refuse(kPlatformReasons[refusal.kind], refusal.detail);
    }
    // The path as the installation will use it: "x/.." checked as typed names a folder
    // that need not exist, while the copy goes to the folder it cleans to.
    const QString target = QDir::cleanPath(QDir::fromNativeSeparators(request.target));
    if (target.trimmed().isEmpty() || QDir::isRelativePath(target))
        return refuse(RelativePath, target);
    const InstallFolderGuard::Verdict verdict = InstallFolderGuard::checkTarget(target);
    if (verdict == InstallFolderGuard::RelativePath || verdict == InstallFolderGuard::NoPath)
        return refuse(RelativePath, target);
    if (verdict != InstallFolderGuard::Allowed && verdict != InstallFolderGuard::NotAFolder)
        return refuse(ForbiddenFolder, InstallFolderGuard::explain(target));

    const QString real = resolved(target);
    const QString distribution = resolved(request.distribution);
    if (within(real, distribution) || within(distribution, real))
        return refuse(DistributionFolder, real);

    if (request.unixEntries) {
        const QString bad = unsafeCharacter(target);
        if (!bad.isEmpty())
            return refuse(UnsafeCharacters, bad);
    }

    // What root installs, no other account may be able to change, the earlier
    // installation it upgrades included; a user's installation is their own folder.
    if (request.unixEntries && request.administrator) {
        const QString problem = InstallFolderGuard::rootTreeProblem(target);
        if (!problem.isEmpty())
            return refuse(UnsafeFolder, problem);
    }

    // The staging and earlier-installation folders beside the target carry its name
    // with a prefix and suffix; a name the file system cannot take would fail only in
    // the middle of the installation.
    const int nameBytes = QFile::encodeName(QFileInfo(target).fileName()).size();
    const int stagingBytes = QFile::encodeName(QFileInfo(StagedInstall::stagingPath(target)).fileName()).size();
    if (stagingBytes > kNameMax)
        return refuse(NameTooLong, QStringLiteral("%1 bytes, at most %2").arg(nameBytes).arg(kNameMax - (stagingBytes - nameBytes)));

    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        return refuse(ForeignFolder, target);
    if (info.isDir() && !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        && !InstallFolderGuard::isInstallation(target))
        return refuse(ForeignFolder, target);

    // The staging folder goes beside the target, and the target is renamed: both need its
    // folder writable, or the folder where it would be created.
    const QString existing = nearestExisting(QFileInfo(target).path());
    if (!writableFolder(existing) || (info.isDir() && !info.isWritable())) {
        Finding finding = refuse(NotWritable, writableFolder(existing) ? target : existing);
        offerElevation(finding, request, QFileInfo(existing).isDir());
        return finding;
    }
    if (request.unixEntries && !request.administrator) {
        const Privileges::Entry entry = Privileges::inspect(target);
        if (entry.exists && entry.owner != Privileges::currentUser())
            return refuse(UnsafeFolder, QStringLiteral("%1 is owned by %2, not by the account installing")
                                            .arg(target, AccountHomes::accountName(entry.owner)));
    }

    if (request.unixEntries) {
        const InstallFootprint footprint(InstallFootprint::Linux,
                                         request.administrator ? InstallFootprint::SystemWide : InstallFootprint::PerUser,
                                         target);
        for (const InstallFootprint::Item &item : footprint.made(request.menuEntry, request.autostartEntry)) {
            if (item.type != InstallFootprint::MenuEntry && item.type != InstallFootprint::AutostartEntry
                && item.type != InstallFootprint::Launcher)
                continue;
            const QString folder = QFileInfo(item.path).path();
            if (!writableFolder(nearestExisting(folder))) {
                Finding finding = refuse(EntriesNotWritable, folder);
                offerElevation(finding, request, true);
                return finding;
            }
        }
    }

    const QStorageInfo storage(existing);
    const qint64 needed = (request.scan ? request.scan : DirectoryScan::of(request.distribution))->blockBytes(storage.blockSize());
    // What an interrupted run left beside the target is removed before the copy starts:
    // the staging folder, and the earlier installation moved aside when the target is
    // back in place (otherwise it is put back).
    qint64 available = storage.bytesAvailable();
    const QFileInfo staging(StagedInstall::stagingPath(target));
    const QFileInfo previous(StagedInstall::previousPath(target));
    if (available >= 0 && staging.isDir() && !staging.isSymLink())
        available += distributionBytes(staging.filePath(), storage.blockSize());
    if (available >= 0 && info.isDir() && previous.isDir() && !previous.isSymLink())
        available += distributionBytes(previous.filePath(), storage.blockSize());
    if (available >= 0 && needed > available) {
        Finding finding = refuse(NoSpace, existing);
        finding.needed = needed;
        finding.available = available;
        return finding;
    }
    Finding finding;
    const Privileges::Entry found = Privileges::inspect(target);
    finding.targetExists = found.exists;
    finding.targetDevice = found.device;
    finding.targetInode = found.inode;
    return finding;
}
