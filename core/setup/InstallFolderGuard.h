#pragma once

#include <QString>

// Decides which folders may hold an installation of this client and which may be removed
// as one. Never: the root, the top-level system folders, and any folder that is, or holds,
// the home folder of an account on the machine (AccountHomes). Removal further needs a
// folder that is an installation: it holds the installation record, or, for installations
// made before the record existed, the uninstaller beside the client program.
class InstallFolderGuard
{
public:
    enum Verdict {
        Allowed,
        NoPath,
        RelativePath,
        RootFolder,
        SystemFolder,
        HomeFolder,
        HoldsHomeFolder,
        NotAFolder,
        NotAnInstallation,
    };

    // For a target that may not exist yet: its nearest existing ancestor is resolved
    // (symbolic links followed) and the rest appended, so a link cannot hide a home folder.
    static Verdict checkTarget(const QString &path);
    static Verdict checkRemoval(const QString &path);

    // True when `folder` holds the record or the uninstaller beside the client program.
    static bool isInstallation(const QString &folder);

    // Empty when `path` may be removed, otherwise the reason for refusing.
    static QString refusal(const QString &path);
    static QString describe(Verdict verdict);
};
