#include "Privileges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The programs' manifests request administrator rights; they never run without them.
// Ownership and access are ACLs here, which these checks do not read (docs/windows.md).
bool Privileges::isAdministrator()
{
    return true;
}

uint Privileges::currentUser()
{
    return 0;
}

Privileges::Entry Privileges::inspect(const QString &path)
{
    const QFileInfo info(path);
    Entry entry;
    entry.exists = info.exists() || info.isSymLink();
    entry.isLink = info.isSymLink();
    entry.isFolder = info.isDir();
    return entry;
}

bool Privileges::sharedWritable(const Entry &)
{
    return false;
}

bool Privileges::isSticky(const Entry &)
{
    return false;
}

bool Privileges::hasSetId(const Entry &)
{
    return false;
}

bool Privileges::settleInstalledMode(const QByteArray &, QString *)
{
    return true;
}

bool Privileges::makeFolders(const QString &folder)
{
    QStringList missing;
    QString probe = QDir::cleanPath(folder);
    while (!QFileInfo(probe).isDir()) {
        missing.prepend(probe);
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            return false;
        probe = parent;
    }
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString &level : qAsConst(missing)) {
        if (!QDir().mkdir(level) || !QFile::setPermissions(level, mode))
            return false;
    }
    return true;
}
