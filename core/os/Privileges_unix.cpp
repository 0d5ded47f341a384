/*
 * Answers the privilege questions from the effective user ID and lstat, and builds folder chains
 * through descriptors. makeFolders opens the deepest level that exists, then creates each missing
 * name relative to the descriptor of the level above. Because each step works from a descriptor, a
 * path component that is renamed or swapped in the meantime cannot redirect the later steps.
 */
#include "Privileges.h"

#include "Descriptors.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool Privileges::isAdministrator()
{
    return ::geteuid() == 0;
}

uint Privileges::currentUser()
{
    return ::geteuid();
}

Privileges::Entry Privileges::inspect(const QString &path)
{
    Entry entry;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return entry;
    entry.exists = true;
    entry.isLink = S_ISLNK(info.st_mode);
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.owner = info.st_uid;
    // Keeps the permission, set-ID and sticky bits and drops the file type, so a folder's 040755
    // becomes 0755.
    entry.mode = info.st_mode & 07777;
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    return entry;
}

bool Privileges::sharedWritable(const Entry &entry)
{
    return !entry.isLink && (entry.mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool Privileges::isSticky(const Entry &entry)
{
    return (entry.mode & S_ISVTX) != 0;
}

// Each missing level is made relative to the one above it, opened without following a
// link (as root only below folders no other account can change), 0700 until it is 0755.
bool Privileges::makeFolders(const QString &folder)
{
    const bool root = isAdministrator();
    QByteArray probe = QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    QList<QByteArray> missing;
    Descriptors::OpenResult opened = Descriptors::openFolder(probe, root);
    while (!opened.fd.valid()) {
        const int slash = probe.lastIndexOf('/');
        // Stops on any open failure other than a missing level, and stops at the root.
        if (!opened.missing || slash < 0 || probe == "/")
            return false;
        missing.prepend(probe.mid(slash + 1));
        // For "/opt/a/b" with only "/opt" present, missing ends as "a", "b" and "/opt" is opened.
        probe = slash == 0 ? QByteArray("/") : probe.left(slash);
        opened = Descriptors::openFolder(probe, root);
    }
    Descriptors::Fd at = std::move(opened.fd);
    for (const QByteArray &name : qAsConst(missing)) {
        int error = 0;
        Descriptors::Fd made = Descriptors::makeFolder(at.get(), name, &error);
        if (made.valid() && ::fchmod(made.get(), 0755) != 0)
            return false;
        // Another process made this level in the meantime, so it is opened with links not followed
        // instead of failing.
        if (!made.valid() && error == EEXIST)
            made.reset(::openat(at.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!made.valid()) {
            // Reports makeFolder's own error when it gave one, so errno tells the caller why.
            errno = error ? error : errno;
            return false;
        }
        at = std::move(made);
    }
    return true;
}
