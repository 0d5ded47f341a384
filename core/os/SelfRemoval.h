#pragma once

#include <QString>

// Removal of the installation folder at the end of an uninstallation. Windows cannot
// delete the running program, so a batch file does it after a delay; elsewhere the
// folder goes at once. Callers check the folder with InstallFolderGuard first.
class SelfRemoval
{
public:
    static void removeFolder(const QString &path);
};
