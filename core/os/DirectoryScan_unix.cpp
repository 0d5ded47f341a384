/*
 * Builds the scan on Unix through descriptors: the root is opened by path, each subfolder with
 * openat relative to its parent, and every entry is read with fstatat. A folder's children are
 * sorted and appended together before any of them is walked, and then its subfolders are walked
 * depth first. A chain of device and inode pairs along the current path catches loops. Only the
 * first error message is kept, and the walk goes on past a folder that fails.
 */
#include "DirectoryScan.h"

#include "Descriptors.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

using Descriptors::Fd;
using Entry = DirectoryScan::Entry;
using Chain = std::vector<std::pair<quint64, quint64>>;

void take(Entry &entry, const struct stat &st)
{
    entry.kind = S_ISDIR(st.st_mode) ? DirectoryScan::Folder : S_ISREG(st.st_mode) ? DirectoryScan::File : DirectoryScan::Other;
    // Size is left at 0 for anything but a regular file, so folders, devices and dangling links
    // add nothing to bytes().
    entry.size = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    entry.mode = st.st_mode & 07777;
    entry.owner = st.st_uid;
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
}

// Lists the open folder `fd` (entry `index`, at `path`) and everything below it: one
// fstatat per entry, folders opened relative to their parent.
void list(std::vector<Entry> &entries, QString &error, int fd, int index, const QByteArray &path, Chain &chain)
{
    std::vector<std::pair<QString, Entry>> found;
    const bool listed = Descriptors::forEachName(fd, [&](const char *name, unsigned char type) {
        // Hidden names are not part of the copy.
        if (name[0] == '.')
            return true;
        Entry entry;
        entry.parent = index;
        entry.name = QByteArray(name);
        struct stat st {};
        entry.link = type == DT_LNK;
        // When the listing gives no type (DT_UNKNOWN), a non-following fstatat decides whether the
        // name is a link.
        if (type == DT_UNKNOWN && ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            entry.link = S_ISLNK(st.st_mode);
        // A link counts as what it points to; a dangling one stays Other.
        if (::fstatat(fd, name, &st, 0) == 0)
            take(entry, st);
        // The decoded name is kept beside the entry only as the sort key.
        found.emplace_back(QFile::decodeName(entry.name), std::move(entry));
        return true;
    });
    // A listing that fails part-way keeps what it found; a message is set only if none was set
    // before.
    if (!listed && error.isEmpty())
        error = QStringLiteral("cannot read folder %1: %2").arg(QFile::decodeName(path), Descriptors::errnoText(errno));
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        const int order = a.first.compare(b.first, Qt::CaseInsensitive);
        // Names equal apart from case fall back to byte order so the order is total, for example
        // "A" sorts before "a".
        return order != 0 ? order < 0 : a.second.name < b.second.name;
    });
    const int first = int(entries.size());
    // The children fill [first, first + children) before any grandchild is appended, which
    // firstChild relies on.
    entries[size_t(index)].firstChild = first;
    entries[size_t(index)].children = int(found.size());
    for (auto &item : found)
        entries.push_back(std::move(item.second));
    for (int at = first; at < first + int(found.size()); ++at) {
        const Entry &sub = entries[size_t(at)];
        if (sub.kind != DirectoryScan::Folder)
            continue;
        const QByteArray subPath = path + '/' + sub.name;
        const std::pair<quint64, quint64> id{sub.device, sub.inode};
        // A link back to a folder on the way would recurse for ever.
        if (std::find(chain.begin(), chain.end(), id) != chain.end()) {
            if (error.isEmpty())
                error = QStringLiteral("link loop at %1").arg(QFile::decodeName(subPath));
            // The looping folder stays in the entries, but it is not walked.
            continue;
        }
        // O_NOFOLLOW is dropped only for an entry listed as a link, so a name that turned into a
        // link after the listing fails to open instead of being followed.
        const Fd subFd(::openat(fd, sub.name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (sub.link ? 0 : O_NOFOLLOW)));
        if (!subFd.valid()) {
            if (error.isEmpty())
                error = QStringLiteral("cannot read folder %1: %2").arg(QFile::decodeName(subPath), Descriptors::errnoText(errno));
            continue;
        }
        // The pair is pushed only around the recursive call, so the chain holds just the folders
        // on the current path, not every folder seen.
        chain.push_back(id);
        list(entries, error, subFd.get(), at, subPath, chain);
        chain.pop_back();
    }
}

} // namespace

std::shared_ptr<const DirectoryScan> DirectoryScan::of(const QString &folder)
{
    std::shared_ptr<DirectoryScan> scan(new DirectoryScan);
    scan->m_folder = folder;
    const QByteArray path = QFile::encodeName(folder);
    const Fd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
        scan->m_error = QStringLiteral("source folder not found: %1").arg(folder);
        return scan;
    }
    Entry root;
    take(root, st);
    scan->m_entries.push_back(root);
    Chain chain{{root.device, root.inode}};
    list(scan->m_entries, scan->m_error, fd.get(), 0, path, chain);
    return scan;
}
