/*
 * Creates the missing levels of a folder path, outermost first, and stops at the first failure;
 * each level's mode is set after mkdir, so the process umask cannot leave it narrower than 0755.
 */
#include "Privileges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
