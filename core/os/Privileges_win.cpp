/*
 * Gives the privilege answers for Windows from membership of the Administrators group. Entries
 * carry no owner or mode, so every ownership and mode test returns the neutral answer. makeFolders
 * creates a path's missing levels from the top down.
 */
#include "Privileges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

// Ownership and access are ACLs here: the folder rule reads them (InstallFolderGuard).
// An elevated process has the Administrators group enabled; a filtered one only for denial.
bool Privileges::isAdministrator()
{
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(sid);
    BOOL member = FALSE;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size)
        && CheckTokenMembership(nullptr, sid, &member) && member;
}

uint Privileges::currentUser()
{
    // There is no numeric user on this platform, so this is always 0.
    return 0;
}

Privileges::Entry Privileges::inspect(const QString &path)
{
    const QFileInfo info(path);
    Entry entry;
    // A link counts as existing even when its target is gone, because exists() follows links.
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
    // Walks up to the nearest existing folder; a path that is its own parent means there is
    // nothing to build on.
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
        // Each level is made only after the one above it exists, because missing holds them
        // outermost first.
        if (!QDir().mkdir(level) || !QFile::setPermissions(level, mode))
            return false;
    }
    return true;
}
