/*
 * Decides whether a folder may be removed as an installation by running a fixed series of checks:
 * empty input, not a folder, the root, a listed system folder, a home folder, or no Uninstall
 * program inside. Each check returns its reason at once, so the first one that applies is the one
 * reported. All comparisons use the canonical path, with links resolved.
 */
#include "InstallFolderGuard.h"

#include "ProcessTable.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Folders that hold the system or users' data; an installation never is one of them.
const char *const kSystemFolders[] = {
    "/bin", "/boot", "/dev", "/etc", "/home", "/lib", "/lib32", "/lib64", "/libx32", "/media",
    "/mnt", "/opt", "/proc", "/root", "/run", "/sbin", "/srv", "/sys", "/tmp", "/usr",
    "/usr/bin", "/usr/lib", "/usr/local", "/usr/local/bin", "/usr/sbin", "/usr/share", "/var",
    "/var/lib", "/var/tmp", "C:/Windows", "C:/Program Files", "C:/Program Files (x86)", "C:/Users",
};

bool isHomeFolder(const QString &canonical)
{
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    // This also refuses every ancestor of the current home, e.g. canonical "/home" with home
    // "/home/user" passes the startsWith test.
    if (canonical == home || home.startsWith(canonical + QLatin1Char('/')))
        return true;
    // Any user's home: a direct child of the folder that holds the home folders.
    const QString homes = QFileInfo(home).path();
    // With home "/home/user", homes is "/home", so "/home/other" is refused too; a home directly
    // under "/" makes homes "/" and skips this test, which would otherwise refuse every top-level
    // folder.
    return homes != QLatin1String("/") && QFileInfo(canonical).path() == homes;
}

} // namespace

QString InstallFolderGuard::refusal(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("no folder given");
    const QFileInfo info(path);
    if (!info.isDir())
        return QStringLiteral("not a folder");
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || QDir(canonical).isRoot())
        return QStringLiteral("the root folder");
    for (const char *folder : kSystemFolders) {
        // The comparison ignores case, so "c:/windows" is refused as well.
        if (canonical.compare(QLatin1String(folder), Qt::CaseInsensitive) == 0)
            return QStringLiteral("a system folder");
    }
    if (isHomeFolder(canonical))
        return QStringLiteral("a home folder");
    const QString uninstaller = QStringLiteral("Uninstall") + ProcessTable::executableSuffix();
    if (!QFileInfo(QDir(canonical).filePath(uninstaller)).isFile())
        return QStringLiteral("no ") + uninstaller + QStringLiteral(" in it: not an installation of this client");
    return QString();
}
