#include "Privileges.h"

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
