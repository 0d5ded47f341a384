#include "FileCopy.h"

#include <QFile>

#include <cerrno>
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

} // namespace

bool FileCopy::copy(const QString &from, const QString &to, QString *error)
{
    QString reason;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    struct stat st {};
    if (::fstat(source.handle(), &st) != 0) {
        if (error)
            *error = errnoText();
        return false;
    }

    // Created exclusively: a file that appeared meanwhile is never replaced. No sync per
    // file, as with cp (syncing every file, as QSaveFile and QFile::copy do, made the copy
    // of an install folder about nine times slower); a copy that fails part-way removes
    // what it wrote.
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = target.errorString();
        return false;
    }
    bool ok = copyInKernel(source.handle(), target.handle(), &reason);
    if (ok && ::fchmod(target.handle(), st.st_mode & 07777) != 0) {
        reason = QStringLiteral("chmod: ") + errnoText();
        ok = false;
    }
    target.close();
    if (ok && target.error() != QFileDevice::NoError) {
        reason = target.errorString();
        ok = false;
    }
    if (!ok) {
        target.remove();
        if (error)
            *error = reason;
        return false;
    }
    return true;
}
