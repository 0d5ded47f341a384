#include "SelfRemoval.h"

#include "TreeRemoval.h"

bool SelfRemoval::removeFolder(const QString &path, const QStringList &keep, QString *error,
                               const std::function<void(qint64, qint64)> &progress)
{
    // A running program's file may be removed here; the folder goes at once.
    TreeRemoval removal;
    removal.keep = keep;
    removal.onProgress = progress;
    if (removal.remove(path))
        return true;
    if (error)
        *error = removal.errorString();
    return false;
}
