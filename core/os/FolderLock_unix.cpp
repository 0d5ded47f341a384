#include "FolderLock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char kRootLockFolder[] = "/run/OrvVPN";

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool rootsAlone(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == 0 && (st.st_mode & 022) == 0;
}

// The folder the lock file goes in, opened, and the lock file's name in it.
int openLockFolder(const QString &folder, QByteArray *name, QString *error)
{
    const QFileInfo target(folder);
    if (::geteuid() != 0) {
        *name = '.' + QFile::encodeName(target.fileName()) + ".orv-lock";
        const int fd = ::open(QFile::encodeName(target.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            *error = target.path() + QStringLiteral(": ") + systemError();
        return fd;
    }
    // Root opens nothing a link or another account could have put in the way.
    const int run = ::open("/run", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const char *leaf = kRootLockFolder + 5;
    if (run >= 0 && rootsAlone(run) && ::mkdirat(run, leaf, 0700) != 0 && errno != EEXIST) {
        *error = QLatin1String(kRootLockFolder) + QStringLiteral(": ") + systemError();
        ::close(run);
        return -1;
    }
    const int fd = run >= 0 && rootsAlone(run) ? ::openat(run, leaf, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (run >= 0)
        ::close(run);
    if (fd < 0 || !rootsAlone(fd)) {
        *error = QLatin1String(kRootLockFolder) + QStringLiteral(": not a folder that only root can change");
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // The same folder reached through a link in its parents takes the same lock.
    const QString parent = QFileInfo(target.path()).canonicalFilePath();
    const QString key = parent.isEmpty() ? target.filePath() : parent + QLatin1Char('/') + target.fileName();
    *name = QCryptographicHash::hash(QFile::encodeName(key), QCryptographicHash::Sha256).toHex().left(32) + ".lock";
    return fd;
}

} // namespace

struct FolderLock::Held {
    int folder = -1;
    int file = -1;
    QByteArray name;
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
    auto held = std::make_unique<Held>();
    held->folder = openLockFolder(m_folder, &held->name, &m_error);
    if (held->folder < 0)
        return false;
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int fd = ::openat(held->folder, held->name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat opened {};
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            m_error = QStringLiteral("cannot create the lock file for %1: %2")
                          .arg(m_folder, fd < 0 ? systemError() : QStringLiteral("not a file"));
            if (fd >= 0)
                ::close(fd);
            ::close(held->folder);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A holder removes the file as it lets go: a lock on a file no longer under
            // the name locks nothing, so the name is tried again.
            struct stat named {};
            if (::fstatat(held->folder, held->name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
                && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
                held->file = fd;
                m_held = std::move(held);
                return true;
            }
            ::close(fd);
            continue;
        }
        const int reason = errno;
        ::close(fd);
        if (reason != EWOULDBLOCK) {
            errno = reason;
            m_error = QStringLiteral("cannot lock %1: %2").arg(m_folder, systemError());
            ::close(held->folder);
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = busyText(m_folder);
            ::close(held->folder);
            return false;
        }
        QThread::msleep(50);
    }
}

void FolderLock::release()
{
    if (!m_held)
        return;
    ::unlinkat(m_held->folder, m_held->name.constData(), 0);
    ::close(m_held->file);
    ::close(m_held->folder);
    m_held.reset();
}
