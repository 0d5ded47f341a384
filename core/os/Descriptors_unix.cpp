/*
 * Implements the descriptor-based folder access on Unix. openFolder() walks a path one name at a
 * time with openat and O_NOFOLLOW, reading each link itself so its owner can be judged;
 * openParent() splits off the last name first. rootRuleProblem() and rootTreeProblem() judge
 * entries by owner and mode, makeFolder() creates and verifies a private folder, and copyContent()
 * moves bytes with copy_file_range, falling back to read and write. Failures come back as text
 * naming the entry, with errnoText() giving the system's reason.
 */
#include "Descriptors.h"

#include "AccountHomes.h"

#include <QFile>
#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Descriptors {

namespace {

// The most links openFolder() follows for one path before it fails with ELOOP; this also ends a
// link cycle such as a link to itself.
constexpr int kMaxLinks = 40;

QString shownPath(const QByteArray &path)
{
    return QFile::decodeName(path);
}

// Names come from AccountHomes::accountName(), so an unknown uid shows as "uid N".
QString owner(const struct stat &st)
{
    return AccountHomes::accountName(st.st_uid);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    // Avoids a doubled slash at the root: "/" and "etc" give "/etc", "/usr" and "lib" give
    // "/usr/lib".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Each kernel copy call asks for at most kStep bytes, so `advance` hears from the copy at least
// every 4 MiB.
constexpr size_t kStep = size_t(kCopyStep);
// The read/write buffer is 1 MiB, so a full step of copyStep() takes four or more reads.
constexpr size_t kBuffer = size_t(1) << 20;

bool kernelCannotCopy(int error)
{
    // Errors after which, if nothing was copied yet, the plain read/write copy is tried instead of
    // failing.
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

// One step of a plain read/write copy: up to kStep bytes; -1 with `reason` set on failure.
ssize_t copyStep(int in, int out, std::vector<char> &buffer, QString *reason)
{
    // Allocated only once the kernel path was given up, so a kernel copy never holds the buffer.
    if (buffer.empty())
        buffer.resize(kBuffer);
    size_t got = 0;
    // Stops at kStep bytes even in the middle of a file so the caller can report and check for
    // cancel; a 10 MiB file gives steps of 4, 4 and 2 MiB, then 0.
    while (got < kStep) {
        const ssize_t r = ::read(in, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            *reason = QStringLiteral("read: ") + errnoText(errno);
            return -1;
        }
        if (r == 0)
            break;
        // write() may take fewer bytes than asked; the loop resumes at the first unwritten byte.
        for (ssize_t put = 0; put < r;) {
            const ssize_t w = ::write(out, buffer.data() + put, size_t(r - put));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                *reason = QStringLiteral("write: ") + errnoText(errno);
                return -1;
            }
            put += w;
        }
        got += size_t(r);
    }
    return ssize_t(got);
}

} // namespace

bool copyContent(int in, int out, QString *reason, const std::function<bool(qint64)> &advance)
{
    std::vector<char> buffer;
    bool inKernel = true;
    bool copiedAny = false;
    for (;;) {
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, kStep, 0);
            // After the kernel has copied any bytes, such an error fails the copy instead of
            // switching paths.
            if (n < 0 && !copiedAny && kernelCannotCopy(errno)) {
                // Nothing written yet: the plain copy starts where this one stopped.
                inKernel = false;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *reason = QStringLiteral("copy: ") + errnoText(errno);
                return false;
            }
        } else {
            n = copyStep(in, out, buffer, reason);
            if (n < 0)
                return false;
        }
        // Zero bytes means the end of the input on either path, and it is the only successful
        // exit.
        if (n == 0)
            return true;
        copiedAny = true;
        // `advance` gets each step's size, not a running total.
        if (advance && !advance(n)) {
            *reason = QStringLiteral("cancelled");
            return false;
        }
    }
}

// Closes the descriptor held before taking the new one; called with no argument it only closes.
void Fd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString rootRuleProblem(const QByteArray &path, const struct stat &st)
{
    // Any owner but root fails before the mode is looked at, so such an entry is reported as owned
    // even if its mode is strict.
    if (st.st_uid != 0)
        return QStringLiteral("%1 is owned by %2").arg(shownPath(path), owner(st));
    // A sticky folder such as /tmp (root's, mode 1777) passes though others may write in it, since
    // the sticky bit keeps them from renaming or removing root's entries there.
    const bool stickyFolder = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
    // A link's own mode bits play no part in access, so for a link only its owner counts.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & (S_IWGRP | S_IWOTH)) && !stickyFolder)
        return QStringLiteral("%1 (owned by %2) is writable by its group or others").arg(shownPath(path), owner(st));
    return QString();
}

OpenResult openFolder(const QByteArray &path, bool checked, bool noLinks)
{
    OpenResult result;
    if (!path.startsWith('/')) {
        result.problem = shownPath(path) + QStringLiteral(": not an absolute path");
        return result;
    }
    // The folders opened so far, "/" first, and their names for the messages.
    std::vector<Fd> opened;
    QList<QByteArray> names;
    // Builds the path reached so far from `names` for messages and rootRuleProblem(): names "usr"
    // and "lib" give "/usr/lib".
    const auto here = [&names] { return names.isEmpty() ? QByteArray("/") : '/' + names.join('/'); };
    // Stats an opened folder and, when `checked`, applies rootRuleProblem(); the reason is left in
    // result.problem and the result says whether the folder may be used.
    const auto check = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            result.problem = shownPath(here()) + QStringLiteral(": ") + errnoText(errno);
            return false;
        }
        if (checked)
            result.problem = rootRuleProblem(here(), st);
        return result.problem.isEmpty();
    };
    opened.emplace_back(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // "/" itself goes through check(), so a checked open fails when the root folder breaks the
    // rule.
    if (!opened.back().valid() || !check(opened.back().get())) {
        // When open() failed there is no message yet, so its errno supplies one.
        if (result.problem.isEmpty())
            result.problem = QStringLiteral("/: ") + errnoText(errno);
        return result;
    }
    // Splitting "/a//b/" gives empty names, which the loop skips like ".".
    QList<QByteArray> todo = path.split('/');
    int links = 0;
    while (!todo.isEmpty()) {
        const QByteArray name = todo.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        // ".." drops the last opened descriptor instead of asking the system, so it returns to the
        // folder the walk came from even when a link led there; at "/" it stays put.
        if (name == "..") {
            if (opened.size() > 1) {
                opened.pop_back();
                names.removeLast();
            }
            continue;
        }
        const int parent = opened.back().get();
        // O_NOFOLLOW makes a link fail to open instead of being followed; the link case is told
        // apart below.
        Fd next(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            const int reason = errno;
            const QByteArray at = joined(here(), name);
            struct stat st {};
            // ELOOP or ENOTDIR alone does not prove a link (ENOTDIR also comes from a plain file),
            // so the entry's own type decides.
            const bool isLink = (reason == ELOOP || reason == ENOTDIR)
                && ::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            if (!isLink) {
                // Only a name that does not exist marks the result missing; a refused or
                // unreadable name does not.
                result.missing = reason == ENOENT;
                result.problem = shownPath(at) + QStringLiteral(": ") + errnoText(reason);
                return result;
            }
            if (noLinks) {
                result.problem = shownPath(at) + QStringLiteral(": a link, not followed");
                return result;
            }
            // Root's own link in a folder only root can change says where to go next; a
            // link another account made does not.
            if (checked && st.st_uid != 0) {
                result.problem = QStringLiteral("%1 is a link owned by %2").arg(shownPath(at), owner(st));
                return result;
            }
            if (++links > kMaxLinks) {
                result.problem = shownPath(at) + QStringLiteral(": ") + errnoText(ELOOP);
                return result;
            }
            // Two spare bytes: a target filling the whole buffer means the link grew since it was
            // stated, and is refused below rather than read cut short.
            QByteArray target(int(st.st_size) + 2, '\0');
            const ssize_t length = ::readlinkat(parent, name.constData(), target.data(), size_t(target.size()));
            if (length <= 0 || length >= target.size()) {
                result.problem = shownPath(at) + QStringLiteral(": the link changed while it was read");
                return result;
            }
            target.truncate(int(length));
            // An absolute target restarts from the "/" kept first in `opened`; a relative one goes
            // on from the folder holding the link.
            if (target.startsWith('/')) {
                opened.resize(1);
                names.clear();
            }
            // The target's names are walked before the rest of the path: for "/a/l/c" with l
            // pointing to "x/y" the walk continues "x", "y", "c" inside /a.
            todo = target.split('/') + todo;
            continue;
        }
        names.append(name);
        // The name is added before check() so its message names this folder; on failure `next`
        // closes as it leaves scope.
        if (!check(next.get()))
            return result;
        opened.push_back(std::move(next));
    }
    // The deepest folder moves out and the others close with the vector; for "/" alone that is the
    // root descriptor.
    result.fd = std::move(opened.back());
    return result;
}

OpenResult openParent(const QByteArray &path, bool checked, QByteArray *name)
{
    QByteArray clean = path;
    // Trailing slashes are dropped so "/a/b/" names "b"; "/" keeps its slash, has no name and
    // fails below.
    while (clean.size() > 1 && clean.endsWith('/'))
        clean.chop(1);
    const int slash = clean.lastIndexOf('/');
    *name = clean.mid(slash + 1);
    // No slash means a relative path; "." and ".." are refused because they do not name an entry
    // in the folder above them.
    if (slash < 0 || name->isEmpty() || *name == "." || *name == "..") {
        OpenResult result;
        result.problem = shownPath(path) + QStringLiteral(": not a folder's name");
        return result;
    }
    // A name directly under "/" has its slash at 0, so its parent becomes "/" rather than the
    // empty text.
    return openFolder(slash == 0 ? QByteArray("/") : clean.left(slash), checked);
}

bool forEachName(int fd, const std::function<bool(const char *, unsigned char)> &visit)
{
    // fdopendir() takes over the descriptor it gets and closedir() closes it, so a duplicate is
    // listed and the caller's descriptor stays open.
    const int listingFd = ::dup(fd);
    DIR *listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (!listing) {
        const int reason = errno;
        if (listingFd >= 0)
            ::close(listingFd);
        errno = reason;
        return false;
    }
    ::rewinddir(listing);
    // readdir() returns null both at the end and on error; errno, cleared before each call, tells
    // them apart.
    errno = 0;
    while (const dirent *entry = ::readdir(listing)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        if (!visit(name, entry->d_type))
            break;
        errno = 0;
    }
    // The listing's errno is kept across closedir() for the caller.
    const int reason = errno;
    ::closedir(listing);
    errno = reason;
    return reason == 0;
}

QString rootTreeProblem(int fd, const QByteArray &shown)
{
    QString problem;
    const bool listed = forEachName(fd, [&](const char *name, unsigned char) {
        const QByteArray path = joined(shown, name);
        struct stat st {};
        // A name removed since it was listed is skipped; any other failure to stat it stops the
        // walk.
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                problem = shownPath(path) + QStringLiteral(": ") + errnoText(errno);
            return problem.isEmpty();
        }
        problem = rootRuleProblem(path, st);
        // Only real folders are entered, opened with O_NOFOLLOW; a link is judged on its own entry
        // and never followed.
        if (problem.isEmpty() && S_ISDIR(st.st_mode)) {
            const Fd sub(::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            problem = sub.valid() ? rootTreeProblem(sub.get(), path) : shownPath(path) + QStringLiteral(": ") + errnoText(errno);
        }
        return problem.isEmpty();
    });
    // The listing's own failure is reported only when no entry's problem came first.
    if (!listed && problem.isEmpty())
        problem = shownPath(shown) + QStringLiteral(": ") + errnoText(errno);
    return problem;
}

Fd makeFolder(int parent, const QByteArray &name, int *error)
{
    // The requested 0700 is further narrowed by the umask; the fchmod below sets it exactly.
    if (::mkdirat(parent, name.constData(), 0700) != 0) {
        *error = errno;
        return Fd();
    }
    Fd fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    // Only this process's new folder: no one else may write in the folders it is made in,
    // or (sticky) could not have renamed it away.
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0
        || ::fchmod(fd.get(), 0700) != 0) {
        *error = fd.valid() ? EPERM : errno;
        return Fd();
    }
    return fd;
}

} // namespace Descriptors
