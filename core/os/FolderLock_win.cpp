/*
 * Takes the installation folder's lock through a QLockFile placed beside the folder in its parent,
 * named ".<name>.orv-lock". Held owns that QLockFile, so release() only has to destroy it.
 */
#include "FolderLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

struct FolderLock::Held {
    std::unique_ptr<QLockFile> file;
};

FolderLock::FolderLock() = default;

FolderLock::~FolderLock()
{
    release();
}

bool FolderLock::acquire(const QString &folder, int waitMs)
{
    release();
    m_error.clear();
    m_folder = QDir::cleanPath(folder);
    const QFileInfo target(m_folder);
    auto held = std::make_unique<Held>();
    held->file = std::make_unique<QLockFile>(target.path() + QStringLiteral("/.") + target.fileName()
                                             + QStringLiteral(".orv-lock"));
    // Only a holder that no longer runs makes a lock stale.
    held->file->setStaleLockTime(0);
    if (held->file->tryLock(waitMs)) {
        m_held = std::move(held);
        return true;
    }
    // LockFailedError means another process still held the lock when waitMs ran out; any other
    // error means the lock file could not be made or read.
    m_error = held->file->error() == QLockFile::LockFailedError
        ? busyText(m_folder)
        : QStringLiteral("cannot create the lock file for %1").arg(m_folder);
    return false;
}

void FolderLock::release()
{
    m_held.reset();
}
