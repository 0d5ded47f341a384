/*
 * Copies a folder tree on Linux by following a DirectoryScan. run() opens the target's parent by
 * descriptor, refuses a target inside the source, makes or opens the target folder and hands it to
 * runInto(). runInto() takes the scan's byte total and starts Walk::level() at entry 0, which goes
 * through each folder's range of child entries, making folders with targetFolder() and copying or
 * hard-linking files with file() and link(). Progress adds up in m_done against m_total; the first
 * failure records its text through fail() and ends the walk.
 */
#include "DirectoryCopier.h"

#include "Descriptors.h"
#include "DirectoryScan.h"
#include "OsLogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using Descriptors::Fd;
using Entry = DirectoryScan::Entry;

QString text(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QByteArray realPathOf(int fd)
{
    char real[PATH_MAX];
    // /proc/self/fd/N links to the open folder's current path, so its real place is known without
    // resolving a path anew; the result is empty when it cannot be read.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(self.constData(), real, sizeof real - 1);
    return length > 0 ? QByteArray(real, int(length)) : QByteArray();
}

bool isInsideOrSame(const QByteArray &inner, const QByteArray &outer)
{
    // An empty path stands for an unknown place and is never reported as inside another.
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    // The slash keeps a sibling with a longer name out: "/a/bc" is not inside "/a/b", while
    // "/a/b/c" is.
    const QByteArray prefix = outer.endsWith('/') ? outer : outer + '/';
    return inner == outer || inner.startsWith(prefix);
}

std::pair<dev_t, ino_t> idOf(int fd)
{
    struct stat st {};
    ::fstat(fd, &st);
    // Device and inode together name a folder however it was reached, links included.
    return {st.st_dev, st.st_ino};
}

QByteArray sourceReal(const QString &from)
{
    char real[PATH_MAX];
    // realpath() resolves every link, so a source reached through links is compared by its real
    // place; empty when it does not exist.
    return ::realpath(QFile::encodeName(from).constData(), real) ? QByteArray(real) : QByteArray();
}

} // namespace

// The state of one copy: the copier it reports into, the scan it follows, the target's real path,
// and the folders it made.
struct DirectoryCopier::Walk {
    DirectoryCopier &copier;
    const DirectoryScan &scan;
    QByteArray targetReal;
    std::set<std::pair<dev_t, ino_t>> made; // the target's folders: never copied from

    bool level(int index, int from, int to, const QByteArray &fromPath, const QByteArray &toPath,
               const QByteArray &relative);
    Fd targetFolder(int to, const QByteArray &name, const QByteArray &toPath);
    bool file(const Entry &entry, int from, int to, const QByteArray &fromPath, const QByteArray &toPath,
              const QByteArray &relative);
    bool link(const Entry &entry, int from, int to, const QByteArray &toPath, mode_t mode, bool *linked);
    bool copyBytes(int in, int out, QString *reason);
    void advance(qint64 bytes);
};

void DirectoryCopier::Walk::advance(qint64 bytes)
{
    // Files that grew since the scan can push m_done past m_total, so the report is clamped to the
    // total.
    copier.m_done += bytes;
    if (copier.onProgress)
        copier.onProgress(std::min(copier.m_done, copier.m_total), copier.m_total);
}

// Within a file only whole steps are reported: the file's end brings its own report.
bool DirectoryCopier::Walk::copyBytes(int in, int out, QString *reason)
{
    // The cancel flag is checked after every step, so a large file stops within 4 MiB of being
    // cancelled.
    return Descriptors::copyContent(in, out, reason, [this](qint64 bytes) {
        if (bytes >= Descriptors::kCopyStep)
            advance(bytes);
        else
            copier.m_done += bytes;
        return !copier.cancelled();
    });
}

// The folder `name` of the target folder `to`, opened: made new, or (outside an
// installation's staging) an existing folder, never a link.
Fd DirectoryCopier::Walk::targetFolder(int to, const QByteArray &name, const QByteArray &toPath)
{
    int error = 0;
    // makeFolder() refuses an existing name, so an existing folder is only reached through the
    // fallback below.
    Fd made = Descriptors::makeFolder(to, name, &error);
    if (made.valid())
        return made;
    // While staging an installation an existing folder is an error instead of being reused.
    if (error == EEXIST && !copier.m_installedModes) {
        // O_NOFOLLOW makes a link in the folder's place fail to open; it is handled below.
        Fd there(::openat(to, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (there.valid())
            return there;
        struct stat st {};
        const bool isLink = ::fstatat(to, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        // A link where a folder goes would carry the copy out of the target.
        if (isLink && !(copier.m_cover && ::unlinkat(to, name.constData(), 0) == 0)) {
            copier.fail(QStringLiteral("target folder is a link: %1").arg(text(toPath)));
            return Fd();
        }
        // With the link removed the name is free, so the retry makes a new folder there.
        if (isLink)
            return targetFolder(to, name, toPath);
    }
    // Also reached with EEXIST when the name is neither an openable folder nor a link, such as a
    // plain file, so the message carries EEXIST's text.
    copier.fail(QStringLiteral("cannot create folder %1: %2").arg(text(toPath), Descriptors::errnoText(error)));
    return Fd();
}

bool DirectoryCopier::Walk::level(int index, int from, int to, const QByteArray &fromPath, const QByteArray &toPath,
                                  const QByteArray &relative)
{
    // A folder's children sit together in the scan at firstChild up to firstChild + children - 1:
    // firstChild 5 with 3 children visits entries 5, 6 and 7.
    const Entry &folder = scan.entries().at(size_t(index));
    for (int at = folder.firstChild; at < folder.firstChild + folder.children; ++at) {
        // Cancel is checked before each entry, so a cancelled copy stops at the next name.
        if (copier.cancelled())
            return copier.fail(QStringLiteral("cancelled"));
        const Entry &entry = scan.entries().at(size_t(at));
        const QByteArray source = fromPath + '/' + entry.name;
        const QByteArray dest = toPath + '/' + entry.name;
        const QByteArray below = relative.isEmpty() ? entry.name : relative + '/' + entry.name;
        if (entry.kind == DirectoryScan::Other) {
            // Nothing a client could use: left out, and the copy goes on.
            qCWarning(lcOs).noquote() << "copyDirectoryFiles left out"
                                      << (entry.link ? QStringLiteral("dangling link") : QStringLiteral("special file"))
                                      << text(source);
            continue;
        }
        if (entry.kind == DirectoryScan::File) {
            if (!file(entry, from, to, source, dest, below))
                return false;
            continue;
        }
        // A folder the scan reached through a link is opened following it; a plain folder entry
        // uses O_NOFOLLOW, so one replaced by a link since the scan fails to open.
        const Fd sub(::openat(from, entry.name.constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC | (entry.link ? 0 : O_NOFOLLOW)));
        if (!sub.valid())
            return copier.fail(QStringLiteral("cannot read folder %1: %2").arg(text(source), Descriptors::errnoText(errno)));
        // A link into the target would copy the growing copy into itself.
        if (made.count(idOf(sub.get())) > 0 || (entry.link && isInsideOrSame(realPathOf(sub.get()), targetReal)))
            return copier.fail(QStringLiteral("link into the target at %1").arg(text(source)));
        // The target folder is made only after the source folder was opened and checked, so a
        // refused link leaves nothing new in the target.
        const Fd out = targetFolder(to, entry.name, dest);
        if (!out.valid())
            return false;
        // Each folder made joins the set, so a source link reaching it later is refused by device
        // and inode where a path comparison could miss it.
        made.insert(idOf(out.get()));
        if (!level(at, sub.get(), out.get(), source, dest, below))
            return false;
        // The folder gets 0755 only after its contents are in place, so a new one stays 0700 while
        // it is filled.
        if (::fchmod(out.get(), 0755) != 0)
            return copier.fail(QStringLiteral("cannot set the mode of %1: %2").arg(text(dest), Descriptors::errnoText(errno)));
    }
    // Called after every entry of this level and of the levels below, so the innermost level
    // reports first.
    if (copier.onLevelDone)
        copier.onLevelDone();
    return true;
}

// A second name for the file; false with `linked` unset where the file system cannot.
bool DirectoryCopier::Walk::link(const Entry &entry, int from, int to, const QByteArray &toPath, mode_t mode,
                                 bool *linked)
{
    *linked = false;
    // With no flags linkat() does not follow a source that is a link, and fails when the target
    // name exists.
    if (::linkat(from, entry.name.constData(), to, entry.name.constData(), 0) != 0) {
        // These errors mean the file system or its rules refuse a second name here; true with
        // `linked` unset makes file() copy instead.
        if (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == ENOTSUP)
            return true;
        return copier.fail(QStringLiteral("cannot link %1: %2").arg(text(toPath), Descriptors::errnoText(errno)));
    }
    *linked = true;
    // Both names share one file, so a mode change here changes the source too; when the mode
    // already matches nothing is touched.
    if ((entry.mode & 07777) == mode)
        return true;
    const Fd fd(::openat(to, entry.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.valid() && ::fchmod(fd.get(), mode) == 0)
        return true;
    return copier.fail(QStringLiteral("cannot set the mode of %1: %2").arg(text(toPath), Descriptors::errnoText(errno)));
}

bool DirectoryCopier::Walk::file(const Entry &entry, int from, int to, const QByteArray &fromPath,
                                 const QByteArray &toPath, const QByteArray &relative)
{
    const char *name = entry.name.constData();
    if (copier.m_cover && ::unlinkat(to, name, 0) != 0 && errno != ENOENT)
        return copier.fail(QStringLiteral("cannot remove %1: %2").arg(text(toPath), Descriptors::errnoText(errno)));
    // With installed modes a source of 0700 (it has an execute bit) becomes 0755 and one of 0600
    // becomes 0644; otherwise the source's permission bits, set-ID and sticky included, are kept.
    const mode_t mode = copier.m_installedModes ? ((entry.mode & 0111) ? 0755 : 0644) : (entry.mode & 07777);
    // Another account's file keeps its owner when linked: it is copied.
    if (copier.m_link && !entry.link && entry.owner == ::geteuid()) {
        bool linked = false;
        if (!link(entry, from, to, toPath, mode, &linked))
            return false;
        // A false `linked` after a true return means the file system refused the link, so the copy
        // below runs.
        if (linked) {
            copier.m_copied << relative;
            advance(entry.size);
            return true;
        }
    }
    // O_NONBLOCK keeps the open from blocking should the name now be a FIFO.
    const Fd in(::openat(from, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (entry.link ? 0 : O_NOFOLLOW)));
    if (!in.valid())
        return copier.fail(QStringLiteral("cannot copy %1 to %2: %3").arg(text(fromPath), text(toPath), Descriptors::errnoText(errno)));
    // Created exclusively and never through a link: a name that appeared meanwhile is never
    // replaced or written through. No sync per file, as with cp; a copy that fails part-way
    // removes what it wrote.
    Fd out(::openat(to, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) {
        if (errno == EEXIST)
            return copier.fail(QStringLiteral("target file exists: %1").arg(text(toPath)));
        return copier.fail(QStringLiteral("cannot copy %1 to %2: %3").arg(text(fromPath), text(toPath), Descriptors::errnoText(errno)));
    }
    // The count before this file, restored at its end so the file adds exactly its scanned size.
    const qint64 before = copier.m_done;
    QString reason;
    bool ok = copyBytes(in.get(), out.get(), &reason);
    // The final mode is set on the descriptor only after the bytes, so the file stays 0600 while
    // it is written.
    if (ok && ::fchmod(out.get(), mode) != 0) {
        reason = QStringLiteral("chmod: ") + Descriptors::errnoText(errno);
        ok = false;
    }
    // A failed close() fails the copy, since a deferred write error can show up there; release()
    // keeps `out` from closing it again.
    if (ok && ::close(out.release()) != 0) {
        reason = QStringLiteral("close: ") + Descriptors::errnoText(errno);
        ok = false;
    }
    if (!ok) {
        // Closes the descriptor if it is still open, then removes the partial file.
        out.reset();
        ::unlinkat(to, name, 0);
        // A cancelled copy keeps the bare text "cancelled" as its error.
        if (reason == QLatin1String("cancelled"))
            return copier.fail(reason);
        return copier.fail(QStringLiteral("cannot copy %1 to %2: %3").arg(text(fromPath), text(toPath), reason));
    }
    copier.m_copied << relative;
    // Every file ends with a report, also an empty one or one that changed size.
    copier.m_done = before;
    advance(entry.size);
    return true;
}

bool DirectoryCopier::run()
{
    m_error.clear();
    // Absolute and cleaned so openParent() gets a path starting with "/": "out/../copy" run from
    // /home/u becomes /home/u/copy.
    const QByteArray to = QFile::encodeName(QDir::cleanPath(QFileInfo(m_to).absoluteFilePath()));
    QByteArray name;
    // Unchecked: the parent need not be root's, and links on the way are followed by reading them.
    const Descriptors::OpenResult parent = Descriptors::openParent(to, false, &name);
    if (!parent.fd.valid())
        return fail(QStringLiteral("cannot create folder %1: %2")
                        .arg(m_to, parent.missing ? Descriptors::errnoText(ENOENT) : parent.problem));
    const QByteArray source = sourceReal(m_from);
    if (source.isEmpty())
        return fail(QStringLiteral("source folder not found: %1").arg(m_from));
    const QByteArray parentReal = realPathOf(parent.fd.get());
    // The target's real path is its parent's real path plus the name: a source /data and target
    // /data/sub are refused before anything is made.
    if (isInsideOrSame((parentReal.endsWith('/') ? parentReal : parentReal + '/') + name, source))
        return fail(QStringLiteral("target %1 lies inside the source %2").arg(m_to, m_from));
    const int folder = parent.fd.get();
    int error = 0;
    Fd target = Descriptors::makeFolder(folder, name, &error);
    // An existing target is reused when it opens as a folder.
    if (!target.valid() && error == EEXIST) {
        target.reset(::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        // A link where a folder goes would carry the copy out of the target.
        if (!target.valid() && ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            // Without cover, or when the link cannot be removed, a link in the target's place ends
            // the copy.
            if (!m_cover || ::unlinkat(folder, name.constData(), 0) != 0)
                return fail(QStringLiteral("target folder is a link: %1").arg(m_to));
            target = Descriptors::makeFolder(folder, name, &error);
            if (target.valid())
                ::fchmod(target.get(), 0755);
        }
        error = target.valid() ? 0 : errno;
    } else if (target.valid() && ::fchmod(target.get(), 0755) != 0) {
        error = errno;
        target.reset();
    }
    if (!target.valid())
        return fail(QStringLiteral("cannot create folder %1: %2").arg(m_to, Descriptors::errnoText(error)));
    // The target's descriptor stays open for the whole walk and closes when run() returns.
    return runInto(target.get());
}

bool DirectoryCopier::runInto(int folder)
{
    m_error.clear();
    // Clears what an earlier run left, so the results describe this run alone.
    m_copied.clear();
    m_done = 0;
    if (!m_scan)
        m_scan = DirectoryScan::of(m_from);
    if (!m_scan->ok())
        return fail(m_scan->errorString());
    m_total = m_scan->bytes();
    const QByteArray from = QFile::encodeName(m_from);
    // The source root is opened by path, following links, unlike the entries below it.
    const Fd source(::open(from.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!source.valid())
        return fail(QStringLiteral("source folder not found: %1").arg(m_from));
    // `made` starts with the target folder itself, so a source link to the target is refused.
    Walk walk{*this, *m_scan, realPathOf(folder), {idOf(folder)}};
    // runInto() can be called without run(), so the check is made again on the open folder's real
    // path.
    if (isInsideOrSame(walk.targetReal, sourceReal(m_from)))
        return fail(QStringLiteral("target %1 lies inside the source %2").arg(m_to, m_from));
    // Entry 0 is the source folder in the scan; relative names start empty, so copiedFiles() holds
    // names such as "a/b".
    if (!walk.level(0, source.get(), folder, from, QFile::encodeName(m_to), QByteArray()))
        return false;
    // Files that changed size since the walk count in one figure and not the other; the
    // end is the whole.
    if (onProgress && m_done != m_total)
        onProgress(m_total, m_total);
    return true;
}
