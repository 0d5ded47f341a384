#include "TreeRemoval.h"

#include <QByteArray>
#include <QDir>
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

// The mount points below folder `root` (file-system bytes), spelt with `root`'s own
// prefix. The kernel's table names them by their real path, with space, tab, newline
// and backslash in octal escapes.
QList<QByteArray> mountPointsBelow(const QByteArray &root)
{
    QList<QByteArray> points;
    char real[PATH_MAX];
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!::realpath(root.constData(), real) || !table.open(QIODevice::ReadOnly))
        return points;
    const QByteArray prefix = QByteArray(real) + '/';
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const QByteArray escaped = fields.at(4);
        QByteArray point;
        for (int i = 0; i < escaped.size(); ++i) {
            if (escaped.at(i) == '\\' && i + 3 < escaped.size()) {
                point += char(escaped.mid(i + 1, 3).toInt(nullptr, 8));
                i += 3;
            } else {
                point += escaped.at(i);
            }
        }
        if (point.startsWith(prefix))
            points << root + '/' + point.mid(prefix.size());
    }
    return points;
}

bool isDots(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Opens folder `name` inside the open folder `parent`, never through a link.
int openFolder(int parent, const char *name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Calls `visit(name, isFolder)` for every entry of the open folder `fd`.
template <typename Visit>
bool forEachEntry(int fd, Visit visit)
{
    const int listingFd = ::dup(fd);
    if (listingFd < 0)
        return false;
    DIR *listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return false;
    }
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (isDots(entry->d_name))
            continue;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            folder = ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        visit(entry->d_name, folder);
    }
    ::closedir(listing);
    return true;
}

struct Walk {
    dev_t device = 0;
    std::set<std::pair<dev_t, ino_t>> mounts;
    const std::function<void(qint64, qint64)> *progress = nullptr;
    qint64 removed = 0;
    qint64 total = 0;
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
        const int fd = pass == 0 && opened >= 0 ? opened : openFolder(parent, name);
        if (fd < 0) {
            // No folder any more (a link or a file in its place): the name alone goes.
            if (errno == ENOTDIR || errno == ELOOP)
                removeEntry(parent, name, false, path);
            else if (errno != ENOENT)
                failErrno(path);
            return;
        }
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
        if (reason == ENOTDIR) {
            removeEntry(parent, name, false, path);
            return;
        }
        if (reason == ENOENT)
            return;
        if (reason == ENOTEMPTY && error.isEmpty() && pass == 0)
            continue;
        // Not empty because something in it stayed: that is reported already.
        if (reason != ENOTEMPTY || error.isEmpty()) {
            errno = reason;
            failErrno(path);
        }
        return;
    }
}

} // namespace

bool TreeRemoval::remove(const QString &path)
{
    m_error.clear();
    const QString clean = QDir::cleanPath(path);
    const QByteArray full = QFile::encodeName(clean);
    const int slash = full.lastIndexOf('/');
    const QByteArray name = full.mid(slash + 1);
    if (slash < 0 || name.isEmpty() || name == "..") {
        m_error = clean + QStringLiteral(": not a folder that can be removed");
        return false;
    }
    const QByteArray parentPath = slash == 0 ? QByteArray("/") : full.left(slash);
    const int parent = ::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        if (errno == ENOENT)
            return true;
        m_error = clean + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    Walk walk;
    walk.progress = &onProgress;
    const int root = openFolder(parent, name.constData());
    if (root < 0) {
        if (errno == ENOTDIR || errno == ELOOP)
            walk.removeEntry(parent, name.constData(), false, full);
        else if (errno != ENOENT)
            walk.failErrno(full);
        ::close(parent);
        m_error = walk.error;
        return m_error.isEmpty();
    }
    struct stat st {};
    ::fstat(root, &st);
    walk.device = st.st_dev;
    // Identified by folder and file number, which a rename cannot change.
    for (const QByteArray &point : mountPointsBelow(full)) {
        if (::stat(point.constData(), &st) == 0)
            walk.mounts.insert({st.st_dev, st.st_ino});
    }
    QList<QByteArray> kept;
    for (const QString &entry : qAsConst(keep))
        kept << QFile::encodeName(entry);
    if (onProgress)
        walk.total = walk.entriesBelow(root, kept) + (kept.isEmpty() ? 1 : 0);
    if (kept.isEmpty()) {
        walk.removeFolder(parent, name.constData(), full, root);
    } else {
        walk.removeContents(root, full, kept);
        ::close(root);
    }
    ::close(parent);
    m_error = walk.error;
    return m_error.isEmpty();
}
