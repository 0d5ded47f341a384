#include "Privileges.h"

#include <QFile>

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
    entry.mode = info.st_mode & 07777;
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

bool Privileges::hasSetId(const Entry &entry)
{
    return (entry.mode & (S_ISUID | S_ISGID)) != 0;
}

bool Privileges::settleInstalledMode(const QByteArray &path, QString *error)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        *error = QStringLiteral("%1: %2").arg(QFile::decodeName(path), qt_error_string());
        return false;
    }
    if (S_ISLNK(info.st_mode))
        return true;
    const mode_t mode = S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & 0111)) ? 0755 : 0644;
    if ((info.st_mode & 07777) == mode || ::chmod(path.constData(), mode) == 0)
        return true;
    *error = QStringLiteral("cannot set the mode of %1: %2").arg(QFile::decodeName(path), qt_error_string());
    return false;
}
