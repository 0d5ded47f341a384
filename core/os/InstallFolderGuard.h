#pragma once

#include <QString>

// Decides whether a folder may be removed as an installation of this client: it must
// hold the Uninstall program and must not be the root, a home folder or a system folder.
class InstallFolderGuard
{
public:
    // Empty when `path` may be removed, otherwise the reason for refusing.
    static QString refusal(const QString &path);
};
