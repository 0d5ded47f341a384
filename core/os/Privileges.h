#pragma once

#include <QString>

// Whether this process may change the machine as a whole (system folders, entries), and
// who owns and may change a file system entry.
namespace Privileges {

bool isAdministrator();

// This process's effective user.
uint currentUser();

// An entry as the file system records it, links not followed.
struct Entry {
    bool exists = false;
    bool isLink = false;
    bool isFolder = false;
    uint owner = 0;
    uint mode = 0;  // permission bits with set-ID and sticky bits
    quint64 device = 0; // with the file number, what the entry is, whatever its name
    quint64 inode = 0;
};
Entry inspect(const QString &path);

// Creates the missing levels of `folder` with mode 0755, whatever the umask.
bool makeFolders(const QString &folder);

// Sets the mode an installed entry gets (native bytes; links are left as they are), for
// the copy by paths (Windows; Linux sets the modes on the descriptors as it creates the
// entries). False with `error` set when it could not be set.
bool settleInstalledMode(const QByteArray &path, QString *error);

// Writable by the group or by others.
bool sharedWritable(const Entry &entry);
bool isSticky(const Entry &entry);
bool hasSetId(const Entry &entry); // for the copy by paths, as settleInstalledMode()

} // namespace Privileges
