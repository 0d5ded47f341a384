#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Removal of the installation folder at the end of an uninstallation. Symbolic links are
// removed, never followed. Windows cannot delete the running program: what is in use is
// left to a batch file that waits for the uninstaller to end. Callers check the folder
// with InstallFolderGuard first.
class SelfRemoval
{
public:
    // Removes `path` with everything in it except the top-level entries named in `keep`
    // (the folder itself then stays). False when something could not be removed now;
    // `error` then names the first such file and the system's reason. `progress` hears
    // of every removed entry (TreeRemoval::onProgress).
    static bool removeFolder(const QString &path, const QStringList &keep, QString *error,
                             const std::function<void(qint64 removed, qint64 total)> &progress = nullptr);
};
