#include "FileCopy.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Plain read/write for file systems where the kernel cannot copy between the two.
bool copyByBuffer(int in, int out, QString *error)
{
    static constexpr size_t kBuffer = 1 << 20;
    std::vector<char> buffer(kBuffer);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), kBuffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = QStringLiteral("read: ") + errnoText();
            return false;
        }
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = ::write(out, buffer.data() + put, size_t(got - put));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                *error = QStringLiteral("write: ") + errnoText();
                return false;
            }
            put += n;
        }
    }
}

// In-kernel copy: no round trip of the data through user space.
bool copyInKernel(int in, int out, QString *error)
{
    static constexpr size_t kChunk = size_t(1) << 30;
    bool copiedAny = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
        if (n == 0)
            return true;
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        // Not supported between these two files: nothing was written yet, so the
        // buffered copy can start where this one stopped (offsets are shared).
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS
                           || errno == EOPNOTSUPP || errno == EBADF))
            return copyByBuffer(in, out, error);
        *error = QStringLiteral("copy: ") + errnoText();
        return false;
    }
}

QString describe(const QByteArray &path)
{
    return QString::fromUtf8(path.toPercentEncoding("/"));
}

// Both paths in the file system's own bytes, so that any name works.
bool copyPath(const QByteArray &from, const QByteArray &to, QString *error)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = errnoText();
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = S_ISREG(st.st_mode) ? errnoText() : QStringLiteral("not a regular file");
        ::close(in);
        return false;
    }
    // Created exclusively and never through a link: a name that appeared meanwhile is
    // never replaced or written through. No sync per file, as with cp (syncing every file,
    // as QSaveFile and QFile::copy do, made the copy of an install folder about nine times
    // slower); a copy that fails part-way removes what it wrote.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        *error = errnoText();
        ::close(in);
        return false;
    }
    QString reason;
    bool ok = copyInKernel(in, out, &reason);
    if (ok && ::fchmod(out, st.st_mode & 07777) != 0) {
        reason = QStringLiteral("chmod: ") + errnoText();
        ok = false;
    }
    if (::close(out) != 0 && ok) {
        reason = QStringLiteral("close: ") + errnoText();
        ok = false;
    }
    ::close(in);
    if (!ok) {
        ::unlink(to.constData());
        *error = reason;
    }
    return ok;
}

bool carryPath(const QByteArray &from, const QByteArray &to, QString *error)
{
    // link() does not follow a link it is given: the link itself gets the new name.
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP) {
        *error = errnoText();
        return false;
    }
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0) {
        *error = errnoText();
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(int(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(from.constData(), target.data(), size_t(target.size()));
        if (n < 0 || ::symlink(target.left(int(n)).constData(), to.constData()) != 0) {
            *error = errnoText();
            return false;
        }
        return true;
    }
    return copyPath(from, to, error);
}

} // namespace

bool FileCopy::copy(const QString &from, const QString &to, QString *error)
{
    QString reason;
    const bool ok = copyPath(QFile::encodeName(from), QFile::encodeName(to), &reason);
    if (!ok && error)
        *error = reason;
    return ok;
}

bool FileCopy::carry(const QString &from, const QString &to, QString *error)
{
    QString reason;
    const bool ok = carryPath(QFile::encodeName(from), QFile::encodeName(to), &reason);
    if (!ok && error)
        *error = reason;
    return ok;
}

QList<QByteArray> FileCopy::unreachableNames(const QString &dir)
{
    QList<QByteArray> names;
    DIR *listing = ::opendir(QFile::encodeName(dir).constData());
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (QFile::encodeName(QFile::decodeName(name)) != name)
            names.append(name);
    }
    ::closedir(listing);
    return names;
}

bool FileCopy::copyByName(const QString &fromDir, const QString &toDir, const QByteArray &name, bool carry,
                          QString *error)
{
    const QByteArray from = QFile::encodeName(fromDir) + '/' + name;
    const QByteArray to = QFile::encodeName(toDir) + '/' + name;
    struct stat st {};
    QString reason;
    bool ok = false;
    if (::lstat(from.constData(), &st) != 0)
        reason = errnoText();
    else if (carry && ::lstat(to.constData(), &st) == 0)
        return true; // the new installation's entry wins
    else if (carry)
        ok = carryPath(from, to, &reason);
    else if (!S_ISREG(st.st_mode))
        reason = QStringLiteral("only files may have names that are not valid UTF-8");
    else
        ok = copyPath(from, to, &reason);
    if (!ok && error)
        *error = describe(from) + QStringLiteral(": ") + reason;
    return ok;
}

bool FileCopy::exchange(const QString &a, const QString &b, QString *error)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                    RENAME_EXCHANGE) == 0)
        return true;
    if (error)
        *error = errnoText();
    return false;
}
