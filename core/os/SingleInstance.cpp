#include "SingleInstance.h"

#include "OsLogCategories.h"

#include <QLockFile>
#include <QtDebug>

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire(const QString &name)
{
    auto candidate = std::make_unique<QLockFile>(lockPath(name));
    // Only a holder that no longer runs makes a lock stale, however long it has been held.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0)) {
        if (candidate->error() != QLockFile::LockFailedError)
            qCWarning(lcOs).noquote() << "cannot create the lock file" << lockPath(name);
        return false;
    }
    lock = std::move(candidate);
    return true;
}
