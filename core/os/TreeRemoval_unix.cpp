/*
 * TreeRemoval::remove opens the parent of the target, and removeAt opens the target itself and
 * drives a Walk. The Walk holds the state the removal shares: the target's device, the mount
 * points below it, the progress callback with its counts, and the first error. removeFolder
 * empties a folder through removeContents and removeEntry, then deletes it, always by name
 * relative to a descriptor already open. A failure records only the first message, and the walk
 * carries on so that as much as possible goes. Descriptors::removeTree offers the same walk to
 * callers that already hold a parent descriptor.
 */
#include "TreeRemoval.h"

#include "Descriptors.h"
#include "MountTable.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

// The (device, file number) of every mount point below the open folder `fd`, which a
// rename cannot change.
std::set<std::pair<dev_t, ino_t>> mountsBelow(int fd)
{
    std::set<std::pair<dev_t, ino_t>> mounts;
    char real[PATH_MAX];
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    // The folder's current path is read back from its descriptor, so a rename since it was opened
    // does not matter. If the read fails there are no mounts, and only the device check remains.
    const ssize_t length = ::readlink(self.constData(), real, sizeof real - 1);
    if (length <= 0)
        return mounts;
    real[length] = '\0';
    // The trailing slash keeps /data from matching /database; for the root folder the prefix is /
    // itself.
    const QByteArray prefix = QByteArray(real) == "/" ? QByteArray("/") : QByteArray(real) + '/';
    for (const QByteArray &point : MountTable::mountPoints()) {
        struct stat st {};
        // A point equal to the prefix fails the size test, so only points strictly below the
        // folder are recorded.
        if (point.startsWith(prefix) && point.size() > prefix.size() && ::stat(point.constData(), &st) == 0)
            mounts.insert({st.st_dev, st.st_ino});
    }
    return mounts;
}

// Opens folder `name` inside the open folder `parent`, never through a link.
int openFolder(int parent, const char *name)
{
    // O_NOFOLLOW makes a link fail with ELOOP, and O_DIRECTORY makes a file fail with ENOTDIR.
    // Callers then unlink that name as a plain entry.
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Calls `visit(name, isFolder)` for every entry of the open folder `fd`.
template <typename Visit>
bool forEachEntry(int fd, Visit visit)
{
    return Descriptors::forEachName(fd, [&](const char *name, unsigned char type) {
        bool folder = type == DT_DIR;
        // Some file systems give no type while listing; fstatat without following links then
        // decides, so a link to a folder counts as a non-folder.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            folder = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        visit(name, folder);
        return true;
    });
}

struct Walk {
    // The target folder's device; any folder on another device counts as mounted.
    dev_t device = 0;
    std::set<std::pair<dev_t, ino_t>> mounts;
    // Points at removeAt's callback, which outlives the walk; count() calls it only when it is
    // set.
    const std::function<void(qint64, qint64)> *progress = nullptr;
    qint64 removed = 0;
    qint64 total = 0;
    // Only the first failure is kept; later calls to fail change nothing.
    QString error;

    void fail(const QByteArray &path, const QString &reason)
    {
        if (error.isEmpty())
            error = QFile::decodeName(path) + QStringLiteral(": ") + reason;
    }
    void failErrno(const QByteArray &path) { fail(path, QString::fromLocal8Bit(std::strerror(errno))); }
    void count()
    {
        ++removed;
        if (*progress)
            (*progress)(removed, std::max(removed, total));
    }
    bool mounted(int fd) const
    {
        struct stat st {};
        // A folder counts as mounted when fstat fails, when its device differs, or when it is a
        // recorded mount point. The last case catches bind mounts from the same disk.
        return ::fstat(fd, &st) != 0 || st.st_dev != device || mounts.count({st.st_dev, st.st_ino}) > 0;
    }

    qint64 entriesBelow(int fd, const QList<QByteArray> &keep = {}) const;
    void removeContents(int fd, const QByteArray &path, const QList<QByteArray> &keep = {});
    void removeEntry(int parent, const char *name, bool folder, const QByteArray &path);
    // `opened`: the folder already open, for the first pass.
    void removeFolder(int parent, const char *name, const QByteArray &path, int opened = -1);
};

qint64 Walk::entriesBelow(int fd, const QList<QByteArray> &keep) const
{
    qint64 n = 0;
    // Counts what the removal will try to remove: kept top-level names are skipped, and a mounted
    // or unopenable subfolder counts as one entry without its contents.
    forEachEntry(fd, [&](const char *name, bool folder) {
        if (keep.contains(QByteArray(name)))
            return;
        ++n;
        if (!folder)
            return;
        const int sub = openFolder(fd, name);
        if (sub < 0)
            return;
        if (!mounted(sub))
            n += entriesBelow(sub);
        ::close(sub);
    });
    return n;
}

void Walk::removeContents(int fd, const QByteArray &path, const QList<QByteArray> &keep)
{
    // Each name is removed as soon as it is listed. A listing that fails records the folder's own
    // errno.
    const bool listed = forEachEntry(fd, [&](const char *name, bool folder) {
        if (!keep.contains(QByteArray(name)))
            removeEntry(fd, name, folder, path + '/' + name);
    });
    if (!listed)
        failErrno(path);
}

void Walk::removeEntry(int parent, const char *name, bool folder, const QByteArray &path)
{
    if (folder) {
        removeFolder(parent, name, path);
        return;
    }
    // Flags 0 unlinks only non-folders.
    if (::unlinkat(parent, name, 0) == 0) {
        count();
        return;
    }
    // Swapped for a folder since it was listed: that one goes as a folder.
    if (errno == EISDIR)
        removeFolder(parent, name, path);
    else if (errno != ENOENT)
        failErrno(path);
}

void Walk::removeFolder(int parent, const char *name, const QByteArray &path, int opened)
{
    // Two passes at most: a second one takes what was added while the first ran.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass may reuse the descriptor removeAt opened; a second pass always reopens
        // the folder by name.
        const int fd = pass == 0 && opened >= 0 ? opened : openFolder(parent, name);
        if (fd < 0) {
            // No folder any more (a link or a file in its place): the name alone goes.
            if (errno == ENOTDIR || errno == ELOOP)
                removeEntry(parent, name, false, path);
            else if (errno != ENOENT)
                failErrno(path);
            return;
        }
        // A mount point stays and is reported. Its parent then fails with ENOTEMPTY, which is not
        // reported again because error is already set.
        if (mounted(fd)) {
            ::close(fd);
            fail(path, QStringLiteral("a mounted file system, left in place"));
            return;
        }
        removeContents(fd, path);
        ::close(fd);
        if (::unlinkat(parent, name, AT_REMOVEDIR) == 0) {
            count();
            return;
        }
        const int reason = errno;
        // The name now refers to a non-folder, so it is removed as a plain entry.
        if (reason == ENOTDIR) {
            removeEntry(parent, name, false, path);
            return;
        }
        if (reason == ENOENT)
            return;
        // The retry runs only on the first pass, with no error so far, when something appeared
        // while the folder was being emptied. Example: a file created after the listing makes
        // rmdir fail, and pass 1 empties the folder and removes it.
        if (reason == ENOTEMPTY && error.isEmpty() && pass == 0)
            continue;
        // Not empty because something in it stayed: that is reported already.
        if (reason != ENOTEMPTY || error.isEmpty()) {
            // errno is restored from the saved reason before failErrno reads it.
            errno = reason;
            failErrno(path);
        }
        return;
    }
}

// Removes `name` of the open folder `parent`, the top-level names in `keep` aside.
QString removeAt(int parent, const QByteArray &name, const QByteArray &shown, const QList<QByteArray> &keep,
                 const std::function<void(qint64, qint64)> &progress)
{
    Walk walk;
    walk.progress = &progress;
    const int root = openFolder(parent, name.constData());
    if (root < 0) {
        // A link or file in the target's place is unlinked alone, and a missing target is no
        // failure.
        if (errno == ENOTDIR || errno == ELOOP)
            walk.removeEntry(parent, name.constData(), false, shown);
        else if (errno != ENOENT)
            walk.failErrno(shown);
        return walk.error;
    }
    struct stat st {};
    ::fstat(root, &st);
    // The device is recorded before the mount scan; mounted() compares every subfolder against it.
    walk.device = st.st_dev;
    walk.mounts = mountsBelow(root);
    if (progress)
        walk.total = walk.entriesBelow(root, keep) + (keep.isEmpty() ? 1 : 0);
    if (keep.isEmpty()) {
        // removeFolder's first pass uses root and closes it. With keep, only the contents go, and
        // root is closed here.
        walk.removeFolder(parent, name.constData(), shown, root);
    } else {
        walk.removeContents(root, shown, keep);
        ::close(root);
    }
    return walk.error;
}

} // namespace

// Uses the same walk with nothing kept; error is written only on failure.
bool Descriptors::removeTree(int parent, const QByteArray &name, const QByteArray &shown, QString *error,
                             const std::function<void(qint64, qint64)> &progress)
{
    const QString problem = removeAt(parent, name, shown, {}, progress);
    if (!problem.isEmpty() && error)
        *error = problem;
    return problem.isEmpty();
}

bool TreeRemoval::remove(const QString &path)
{
    m_error.clear();
    // The path is made absolute and clean, then encoded the way the file system stores names.
    const QByteArray full = QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Root reaches the folder only through folders no other account can change.
    QByteArray name;
    Descriptors::OpenResult parent = Descriptors::openParent(full, ::geteuid() == 0, &name);
    if (!parent.fd.valid()) {
        // A path that is missing on the way to the target counts as already removed.
        if (parent.missing)
            return true;
        m_error = parent.problem;
        return false;
    }
    QList<QByteArray> kept;
    // Kept names are encoded like file names so that they match the bytes from the listing.
    for (const QString &entry : qAsConst(keep))
        kept << QFile::encodeName(entry);
    m_error = removeAt(parent.fd.get(), name, full, kept, onProgress);
    return m_error.isEmpty();
}
