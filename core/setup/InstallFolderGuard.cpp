/*
 * Decides whether a path may hold an installation or be removed as one, and finds entries that an
 * account other than root could change under a root installation. checkTarget resolves the path
 * through its nearest existing ancestor. It then refuses the root, system folders and trees, home
 * folders, and folders that hold a home or lie inside another account's home, judging both the
 * path and where a bind mount really puts it. checkRemoval adds that the folder must exist and be
 * an installation, and refusal, describe and explain turn a verdict into an English reason.
 * rootChainProblem checks every level from "/" down along the literal, link-resolved and mounted
 * forms, and rootTreeProblem extends that to every entry below.
 */
#include "InstallFolderGuard.h"

#include "AccountHomes.h"
#include "InstallRecord.h"
#include "MountTable.h"
#include "Privileges.h"
#include "ProcessTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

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
    // Climbs from the cleaned path, moving each missing last component into `rest`. Example: for
    // "/opt/a/b" where only "/opt" exists, the loop ends with existing "/opt" and rest "a/b".
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        // A root is its own parent, so this ends the climb when not even the root exists, such as
        // a missing drive.
        if (parent == existing)
            break;
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath is empty when the path cannot be resolved, so the uncanonical form is used
    // instead.
    const QString base = canonical.isEmpty() ? existing : canonical;
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

bool within(const QString &inner, const QString &outer)
{
    // The appended slash makes this strict containment on whole components.
    // within("/home/alice/x", "/home/alice") is true, but "/home/alicex" and "/home/alice" itself
    // give false.
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix, Qt::CaseSensitive);
}

// The system's own trees: nothing inside them is an installation folder, except below
// the folders for locally installed software.
const char *const kSystemTrees[] = {"/etc", "/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32",
                                    "/boot", "/dev", "/proc", "/sys", "/run", "/var"};
// Checked before the system trees, so "/usr/local/app" is allowed although it lies in "/usr".
// "/usr/local" itself is not within itself, so it still counts as part of "/usr".
const char *const kLocalTrees[] = {"/usr/local", "/var/opt"};

bool inSystemTree(const QString &path)
{
    const auto inside = [&path](const char *tree) {
        return path == QLatin1String(tree) || within(path, QLatin1String(tree));
    };
    for (const char *local : kLocalTrees) {
        if (within(path, QLatin1String(local)))
            return false;
    }
    return std::any_of(std::begin(kSystemTrees), std::end(kSystemTrees), inside);
}

// The home folder of another account that holds `target`; empty when there is none. A
// user's HOME is their own; root's own home is only the one the account database gives
// it, since an elevated program may have kept the caller's HOME.
QString othersHomeHolding(const QString &target)
{
    // The canonical forms of the own homes are added as well, so a linked HOME still matches. They
    // are collected from the copy `given` because `own` grows during the loop.
    QStringList own{AccountHomes::ownHome()};
    if (!Privileges::isAdministrator())
        own << QDir::cleanPath(QDir::homePath());
    const QStringList given = own;
    for (const QString &home : given)
        own << QFileInfo(home).canonicalFilePath();
    for (const QString &home : AccountHomes::all()) {
        // An account whose home is "/" would otherwise make every path lie inside another's home.
        if (home == QLatin1String("/") || own.contains(home))
            continue;
        // Strict containment: a target equal to a home is not reported here but as HomeFolder in
        // checkTarget.
        if (within(target, home))
            return home;
    }
    return QString();
}

QString owner(const Privileges::Entry &entry)
{
    return AccountHomes::accountName(entry.owner);
}

// The first entry on the way from "/" to `path` that another account could change.
QString entryProblem(const QString &path, const Privileges::Entry &entry)
{
    // Any owner other than uid 0 fails. A shared-writable folder passes only when the sticky bit
    // keeps others from renaming or deleting root's entries in it.
    if (entry.owner != 0)
        return QStringLiteral("%1 is owned by %2").arg(path, owner(entry));
    if (Privileges::sharedWritable(entry) && !(entry.isFolder && Privileges::isSticky(entry)))
        return QStringLiteral("%1 (owned by %2) is writable by its group or others").arg(path, owner(entry));
    return QString();
}

QString chainProblem(const QString &path)
{
    // Checks each level in turn, including the path itself (i == parts.size()). Example: "/opt/x"
    // checks "/", then "/opt", then "/opt/x".
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString level = QStringLiteral("/");
    for (int i = 0; i <= parts.size(); ++i) {
        if (i > 0)
            level = (level == QLatin1String("/") ? level : level + QLatin1Char('/')) + parts.at(i - 1);
        const Privileges::Entry entry = Privileges::inspect(level);
        // A missing level ends the walk without a problem, since nothing below it exists to
        // inspect.
        if (!entry.exists)
            return QString();
        const QString problem = entryProblem(level, entry);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

} // namespace

InstallFolderGuard::Verdict InstallFolderGuard::checkTarget(const QString &path)
{
    // A path of only whitespace counts as no path.
    if (path.trimmed().isEmpty())
        return NoPath;
    const QString native = QDir::fromNativeSeparators(path);
    // Separators are made uniform first, so a backslashed drive path is judged absolute. A
    // relative path is refused before anything is looked up on disk.
    if (QDir::isRelativePath(native))
        return RelativePath;
    const QString target = resolved(native);
    if (QDir(target).isRoot())
        return RootFolder;
    // Exact matches only, compared without case so "c:/windows" is caught too. Contents of the
    // Unix trees are caught by inSystemTree.
    for (const char *folder : kSystemFolders) {
        if (target.compare(QLatin1String(folder), Qt::CaseInsensitive) == 0)
            return SystemFolder;
    }
    if (inSystemTree(target))
        return SystemFolder;
    // A folder mounted in a second place is judged by where it really lies as well.
    const QStringList places{target, MountTable::realPath(target)};
    for (const QString &place : places) {
        for (const QString &home : AccountHomes::all()) {
            // Checked for each home on both places. Example: a target "/data" refuses with
            // HoldsHomeFolder when an account's home is "/data/alice".
            if (place == home)
                return HomeFolder;
            if (within(home, place))
                return HoldsHomeFolder;
        }
        if (!othersHomeHolding(place).isEmpty())
            return InsideOthersHome;
    }
    // Comes after the location checks, so a file inside a home is reported by its location. A path
    // that does not exist yet is allowed, since it can still become a folder.
    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        return NotAFolder;
    return Allowed;
}

bool InstallFolderGuard::isInstallation(const QString &folder)
{
    // The record counts on its own. Without it, both the uninstaller and the client program, with
    // the platform's executable suffix, must be present.
    if (InstallRecord::existsIn(folder))
        return true;
    const QDir dir(folder);
    const QString suffix = ProcessTable::executableSuffix();
    return QFileInfo(dir.filePath(QStringLiteral("Uninstall") + suffix)).isFile()
        && QFileInfo(dir.filePath(QStringLiteral("ORV") + suffix)).isFile();
}

InstallFolderGuard::Verdict InstallFolderGuard::checkRemoval(const QString &path)
{
    // checkTarget allows paths that do not exist, so removal also needs an existing folder. Its
    // canonical path is then tested, with links followed.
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
    case InsideOthersHome:
        return QStringLiteral("a folder inside another account's home folder");
    case NotAFolder:
        return QStringLiteral("not a folder");
    case NotAnInstallation:
        return QStringLiteral("not an installation of this client");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString InstallFolderGuard::explain(const QString &path)
{
    const Verdict verdict = checkTarget(path);
    if (verdict != InsideOthersHome)
        return describe(verdict);
    // Repeats the resolution checkTarget did, then looks for the home at the target and, failing
    // that, at its mounted real location, matching the two places checkTarget judged.
    const QString target = resolved(QDir::fromNativeSeparators(path));
    QString home = othersHomeHolding(target);
    if (home.isEmpty())
        home = othersHomeHolding(MountTable::realPath(target));
    // The account named is the owner that inspection reports for the home folder.
    return QStringLiteral("a folder inside %1, the home folder of %2").arg(home, owner(Privileges::inspect(home)));
}

QString InstallFolderGuard::rootChainProblem(const QString &path)
{
    // The first problem found wins, in order: the path as given, then with links resolved, then
    // the real place behind a mount.
    const QString literal = chainProblem(path);
    if (!literal.isEmpty())
        return literal;
    const QString real = resolved(path);
    const QString linked = chainProblem(real);
    if (!linked.isEmpty())
        return linked;
    // A bind mount shows a folder whose own parents may be another account's.
    const QString mounted = MountTable::realPath(real);
    // When the mount gives no other place, the resolved chain has already been checked.
    return mounted == real ? QString() : chainProblem(mounted);
}

QString InstallFolderGuard::rootTreeProblem(const QString &path)
{
    const QString chain = rootChainProblem(path);
    if (!chain.isEmpty())
        return chain;
    // Hidden and system entries are included. Without FollowSymlinks the iterator does not descend
    // through linked folders, and each entry is inspected as it is listed.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString problem = entryProblem(entry, Privileges::inspect(entry));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}
