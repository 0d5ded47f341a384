/*
 * Builds the scan on Windows from QDir listings with the same filters and case-insensitive name
 * order as the copier. Entries get a kind, a link flag and a size, but mode, owner, device and
 * inode stay zero.
 */
#include "DirectoryScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The copy here lists each folder itself; the scan gives the sizes and the order.
void list(std::vector<DirectoryScan::Entry> &entries, int index, const QString &path)
{
    const QFileInfoList found = QDir(path).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                                         QDir::Name | QDir::IgnoreCase);
    const int first = int(entries.size());
    entries[size_t(index)].firstChild = first;
    entries[size_t(index)].children = int(found.size());
    for (const QFileInfo &info : found) {
        DirectoryScan::Entry entry;
        entry.parent = index;
        entry.name = QFile::encodeName(info.fileName());
        entry.kind = info.isDir() ? DirectoryScan::Folder : info.isFile() ? DirectoryScan::File : DirectoryScan::Other;
        entry.link = info.isSymLink();
        entry.size = info.isFile() ? info.size() : 0;
        entries.push_back(entry);
    }
    // Links to folders are recorded but not entered, so no loop can form. found.at(at - first)
    // pairs each appended entry with its QFileInfo.
    for (int at = first; at < first + found.size(); ++at) {
        if (entries[size_t(at)].kind == DirectoryScan::Folder && !entries[size_t(at)].link)
            list(entries, at, found.at(at - first).filePath());
    }
}

} // namespace

std::shared_ptr<const DirectoryScan> DirectoryScan::of(const QString &folder)
{
    std::shared_ptr<DirectoryScan> scan(new DirectoryScan);
    scan->m_folder = folder;
    if (!QFileInfo(folder).isDir()) {
        scan->m_error = QStringLiteral("source folder not found: %1").arg(folder);
        return scan;
    }
    Entry root;
    // The root gets only its kind; its size and other fields stay at their defaults.
    root.kind = Folder;
    scan->m_entries.push_back(root);
    list(scan->m_entries, 0, folder);
    return scan;
}
