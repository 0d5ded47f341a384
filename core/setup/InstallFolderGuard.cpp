#include "InstallFolderGuard.h"

#include "AccountHomes.h"
#include "InstallRecord.h"
#include "ProcessTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Folders that hold the system or users' data; an installation never is one of them.
const char *const kSystemFolders[] = {
    "/bin", "/boot", "/dev", "/etc", "/home", "/lib", "/lib32", "/lib64", "/libx32", "/media",
    "/mnt", "/opt", "/proc", "/root", "/run", "/sbin", "/srv", "/sys", "/tmp", "/usr",
    "/usr/bin", "/usr/lib", "/usr/local", "/usr/local/bin", "/usr/sbin", "/usr/share", "/var",
    "/var/lib", "/var/tmp", "C:/Windows", "C:/Program Files", "C:/Program Files (x86)", "C:/Users",
};

// `path` with its nearest existing ancestor replaced by that ancestor's canonical path.
QString resolved(const QString &path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing)
            break;
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

bool within(const QString &inner, const QString &outer)
{
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix, Qt::CaseSensitive);
}

} // namespace

InstallFolderGuard::Verdict InstallFolderGuard::checkTarget(const QString &path)
{
    if (path.trimmed().isEmpty())
        return NoPath;
    const QString native = QDir::fromNativeSeparators(path);
    if (QDir::isRelativePath(native))
        return RelativePath;
    const QString target = resolved(native);
    if (QDir(target).isRoot())
        return RootFolder;
    for (const char *folder : kSystemFolders) {
        if (target.compare(QLatin1String(folder), Qt::CaseInsensitive) == 0)
            return SystemFolder;
    }
    for (const QString &home : AccountHomes::all()) {
        if (target == home)
            return HomeFolder;
        if (within(home, target))
            return HoldsHomeFolder;
    }
    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        return NotAFolder;
    return Allowed;
}

bool InstallFolderGuard::isInstallation(const QString &folder)
{
    if (InstallRecord::existsIn(folder))
        return true;
    const QDir dir(folder);
    const QString suffix = ProcessTable::executableSuffix();
    return QFileInfo(dir.filePath(QStringLiteral("Uninstall") + suffix)).isFile()
        && QFileInfo(dir.filePath(QStringLiteral("ORV") + suffix)).isFile();
}

InstallFolderGuard::Verdict InstallFolderGuard::checkRemoval(const QString &path)
{
    const Verdict verdict = checkTarget(path);
    if (verdict != Allowed)
        return verdict;
    const QFileInfo info(path);
    if (!info.isDir() || !isInstallation(info.canonicalFilePath()))
        return NotAnInstallation;
    return Allowed;
}

QString InstallFolderGuard::refusal(const QString &path)
{
    return describe(checkRemoval(path));
}

QString InstallFolderGuard::describe(Verdict verdict)
{
    switch (verdict) {
    case Allowed:
        return QString();
    case NoPath:
        return QStringLiteral("no folder given");
    case RelativePath:
        return QStringLiteral("not an absolute path");
    case RootFolder:
        return QStringLiteral("the root folder");
    case SystemFolder:
        return QStringLiteral("a system folder");
    case HomeFolder:
        return QStringLiteral("a home folder");
    case HoldsHomeFolder:
        return QStringLiteral("a folder that holds a home folder");
    case NotAFolder:
        return QStringLiteral("not a folder");
    case NotAnInstallation:
        return QStringLiteral("not an installation of this client");
    }
    return QString();
}
