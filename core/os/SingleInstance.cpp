#include "SingleInstance.h"

#include "OsLogCategories.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QtDebug>

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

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
