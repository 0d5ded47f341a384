#pragma once

#include <QString>

// Decides which folders may hold an installation of this client and which may be removed
// as one. Never: the root, the top-level system folders and the system's own trees, any
// folder that is, or holds, the home folder of an account on the machine (AccountHomes),
// and any folder inside another account's home. Removal further needs a folder that is
// an installation: it holds the installation record, or, for installations made before
// the record existed, the uninstaller beside the client program.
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
        InsideOthersHome,
        NotAFolder,
        NotAnInstallation,
    };

    // For a target that may not exist yet: its nearest existing ancestor is resolved
    // (symbolic links followed) and the rest appended, so a link cannot hide a home folder;
    // where the path lies in a bind mount, the folder it really is counts too (MountTable).
    static Verdict checkTarget(const QString &path);
    static Verdict checkRemoval(const QString &path);

    // True when `folder` holds the record or the uninstaller beside the client program.
    static bool isInstallation(const QString &folder);

    // Empty when `path` may be removed, otherwise the reason for refusing.
    static QString refusal(const QString &path);
    static QString describe(Verdict verdict);
    // describe() with the folder and account named where the verdict concerns one.
    static QString explain(const QString &path);

    // Why what root installs at `path` could be changed by another account: empty when
    // every folder from "/" down to it, and it where it exists, is owned by root and
    // writable by no one else (a sticky world-writable folder, like /tmp, counts as safe
    // for the entries root owns in it), along the path as given, as its links resolve and
    // as it really lies where a bind mount shows it elsewhere.
    // Otherwise names the entry and its owner.
    static QString rootChainProblem(const QString &path);
    // rootChainProblem() for the folder `path` and every entry inside it.
    static QString rootTreeProblem(const QString &path);

    // What the rules of the system the programs run on refuse beyond the checks above
    // (Windows: names, drives, the system's and the profiles' folders, owners and access
    // rights from the drive's root down, one installation per machine); per platform.
    struct PlatformRefusal {
        enum Kind { None, Relative, Forbidden, Unsafe, InstalledElsewhere };
        Kind kind = None;
        QString detail; // the folder and the reason, in English, paths as the system writes them
    };
    static PlatformRefusal platformRefusal(const QString &path);
};
