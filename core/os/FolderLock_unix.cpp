#include "FolderLock.h"

#include "Descriptors.h"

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

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool alone(int fd, uid_t owner, mode_t others)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == owner && (st.st_mode & others) == 0;
}

// The lock file's name for `folder` in a folder of locks: the same folder reached through
// a link in its parents takes the same lock.
QByteArray hashedName(const QFileInfo &target)
{
    const QString parent = QFileInfo(target.path()).canonicalFilePath();
    const QString key = parent.isEmpty() ? target.filePath() : parent + QLatin1Char('/') + target.fileName();
    return QCryptographicHash::hash(QFile::encodeName(key), QCryptographicHash::Sha256).toHex().left(32) + ".lock";
}

// The folder the lock file goes in, opened, and the lock file's name in it: beside the
// folder when only this account can write its parent, else the account's folder of locks.
int openLockFolder(const QString &folder, QByteArray *name, QString *error)
{
    const QFileInfo target(folder);
    if (::geteuid() != 0) {
        Descriptors::Fd parent(::open(QFile::encodeName(target.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (parent.valid() && alone(parent.get(), ::geteuid(), S_IWGRP | S_IWOTH)) {
            *name = '.' + QFile::encodeName(target.fileName()) + ".orv-lock";
            return parent.release();
        }
    }
    QByteArray path;
    Descriptors::Fd locks = Descriptors::lockFolder(&path, error);
    *name = hashedName(target);
    return locks.release();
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

Descriptors::Fd Descriptors::lockFolder(QByteArray *path, QString *error)
{
    if (::geteuid() == 0) {
        // Root opens nothing a link or another account could have put in the way.
        *path = "/run/OrvVPN";
        Fd run(::open("/run", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (run.valid() && alone(run.get(), 0, S_IWGRP | S_IWOTH) && ::mkdirat(run.get(), "OrvVPN", 0700) != 0
            && errno != EEXIST) {
            *error = QStringLiteral("/run/OrvVPN: ") + systemError();
            return Fd();
        }
        Fd fd(run.valid() ? ::openat(run.get(), "OrvVPN", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
        if (!fd.valid() || !alone(run.get(), 0, S_IWGRP | S_IWOTH) || !alone(fd.get(), 0, S_IWGRP | S_IWOTH)
            || ::fchmod(fd.get(), 0700) != 0) {
            *error = QStringLiteral("/run/OrvVPN: not a folder that only root can change");
            return Fd();
        }
        return fd;
    }
    // The account's runtime folder, as the session gives it or as the system makes it.
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray system = "/run/user/" + QByteArray::number(::geteuid());
    for (const QByteArray &candidate : {given, system}) {
        if (!candidate.startsWith('/'))
            continue;
        Fd fd(::open(candidate.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.valid() && alone(fd.get(), ::geteuid(), 077)) {
            *path = candidate;
            return fd;
        }
    }
    *error = QStringLiteral("no runtime folder that only this account can write (XDG_RUNTIME_DIR)");
    return Fd();
}
