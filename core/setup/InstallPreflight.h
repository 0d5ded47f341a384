#pragma once

#include <QString>

#include <memory>

class DirectoryScan;

// What Install checks before it changes anything on the machine: that the target is a
// place an installation may go, that the distribution can be copied there, that the
// run scripts and entries can carry its path, and that it fits.
class InstallPreflight
{
public:
    enum Reason {
        Ok,
        RelativePath,       // empty or relative
        ForbiddenFolder,    // root, a system folder, a home folder or one holding a home folder
        DistributionFolder, // the distribution folder, inside it, or holding it
        ForeignFolder,      // not empty and not an earlier installation
        UnsafeCharacters,   // cannot be written into the run scripts and entries
        NotWritable,        // the target (or where it would be created) is not writable
        EntriesNotWritable, // the menu or autostart entry cannot be written
        NoSpace,            // the distribution does not fit on the target's file system
        UnsafeFolder,       // another account could change what root installs, or owns the target
        NameTooLong,        // the staging folder's name beside the target would be too long
        InstalledElsewhere, // the client is installed in another folder (detail), which still exists
    };

    struct Finding {
        Reason reason = Ok;
        QString detail;           // what exactly, in English (for logs and the command line)
        qint64 needed = 0;        // bytes to copy, for NoSpace
        qint64 available = 0;     // bytes free on the target's file system, for NoSpace
        bool canElevate = false;  // NotWritable / EntriesNotWritable that an administrator could do
        QString noElevation;      // why an administrator is not offered where one could do it
        // What was at the target when it was checked (an earlier installation): the
        // installation replaces or carries from nothing else.
        bool targetExists = false;
        quint64 targetDevice = 0;
        quint64 targetInode = 0;

        bool ok() const { return reason == Ok; }
        // A short stable name of the reason ("space", "foreign", ...), for the screens.
        QString code() const;
        // One line in English naming the reason.
        QString text() const;
    };

    struct Request {
        QString target;
        QString distribution;
        bool menuEntry = true;
        bool autostartEntry = true;
        bool unixEntries = true;  // run scripts and desktop entries are written
        bool administrator = false;
        // Started from a package, which runs itself again as root; otherwise the
        // distribution folder itself would be started as root.
        bool fromPackage = false;
        // The walk of the distribution the copy will follow; check() makes one without.
        std::shared_ptr<const DirectoryScan> scan;
    };

    static Finding check(const Request &request);

    // What the copy will take on a file system of `blockSize`: every file's size rounded
    // up to whole blocks, and a block for every folder.
    static qint64 distributionBytes(const QString &distribution, qint64 blockSize);
};
