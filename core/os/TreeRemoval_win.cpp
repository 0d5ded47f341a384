/*
 * Lists every entry below the folder, drops those under kept top-level names, and removes the rest
 * in reverse order. Removes the folder itself last when nothing is kept. The first failure is
 * recorded and removal continues.
 */
#include "TreeRemoval.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Windows has no links an unprivileged account may make by default, and no descriptor-
// relative calls in Qt: the tree goes deepest first, links and junctions as entries.
bool TreeRemoval::remove(const QString &path)
{
    m_error.clear();
    const QString root = QDir::cleanPath(path);
    const QFileInfo rootInfo(root);
    if (rootInfo.isSymLink() || (rootInfo.exists() && !rootInfo.isDir())) {
        if (!QFile::remove(root))
            m_error = root + QStringLiteral(": cannot be removed");
        return m_error.isEmpty();
    }
    if (!rootInfo.exists())
        return true;
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir top(root);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString relative = top.relativeFilePath(entry);
        // A kept name covers itself and everything beneath it, compared on the path relative to
        // the folder.
        const bool kept = std::any_of(keep.cbegin(), keep.cend(), [&relative](const QString &name) {
            return relative == name || relative.startsWith(name + QLatin1Char('/'));
        });
        if (!kept)
            entries << entry;
    }
    // Reverse order puts a/b/c before a/b before a, so each folder is empty by the time its turn
    // comes.
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) { return a > b; });
    if (keep.isEmpty())
        entries << root;
    qint64 removed = 0;
    for (const QString &entry : qAsConst(entries)) {
        const QFileInfo info(entry);
        // Real folders go with rmdir; links go as files, and the listing does not follow them.
        const bool gone = info.isDir() && !info.isSymLink() ? QDir().rmdir(entry) : QFile::remove(entry);
        // Only the first failure is recorded; progress counts removed entries against the number
        // listed.
        if (!gone && m_error.isEmpty())
            m_error = entry + QStringLiteral(": cannot be removed");
        if (gone && onProgress)
            onProgress(++removed, entries.size());
    }
    return m_error.isEmpty();
}
