#include "SelfRemoval.h"

#include "Batch.h"
#include "FolderRule.h"
#include "OsLogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <vector>

#include <windows.h>

namespace {

bool isKept(const QDir &root, const QString &path, const QStringList &keep)
{
    const QString relative = root.relativeFilePath(path);
    for (const QString &name : keep) {
        if (relative == name || relative.startsWith(name + QLatin1Char('/')))
            return true;
    }
    return false;
}

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

bool SelfRemoval::removeFolder(const QString &path, const QStringList &keep, QString *error,
                               const std::function<void(qint64, qint64)> &progress)
{
    // Everything not in use goes now, which also stops the folder from looking like an
    // installation; the running uninstaller and what it holds open go by the batch file.
    const QDir root(path);
    QStringList left;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext())
        entries << it.next();
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) { return a > b; });
    qint64 done = 0;
    for (const QString &entry : qAsConst(entries)) {
        if (isKept(root, entry, keep))
            continue;
        const QFileInfo info(entry);
        QFile file(entry);
        const bool removed = info.isDir() && !info.isSymLink() ? root.rmdir(entry) : file.remove();
        if (!removed)
            left << entry;
        else if (progress)
            progress(++done, entries.size());
    }
    const bool folderGoes = keep.isEmpty();
    if (left.isEmpty() && (!folderGoes || root.rmdir(path)))
        return true;
    if (folderGoes)
        left = QStringList{path};

    // The rest goes once this program has ended: a batch file in the temporary folder
    // waits for the lock file, which the system deletes when this process ends (however
    // it ends), and which nothing else can open meanwhile.
    const QString temp = QString::fromStdWString(win32::tempFolder());
    const QString stem = temp + QStringLiteral("\\deal-%1").arg(QCoreApplication::applicationPid());
    const QString lock = stem + QStringLiteral(".lock");
    // Deliberately never closed.
    CreateFileW(native(lock).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    std::vector<bool> folders;
    std::vector<std::wstring> remaining;
    for (const QString &entry : qAsConst(left)) {
        folders.push_back(QFileInfo(entry).isDir() && !QFileInfo(entry).isSymLink());
        remaining.push_back(native(entry));
    }
    const QString batch = stem + QStringLiteral(".bat");
    if (!win32::writeBatchFile(native(batch), win32::selfRemovalBatch(folders))
        || !win32::startBatchDetached(native(batch), native(temp), win32::selfRemovalVariables(native(lock), remaining))) {
        if (error)
            *error = QStringLiteral("cannot start the removal of %1 after the end of this program").arg(native(path));
        return false;
    }
    qCDebug(lcOs).noquote() << "removal after the end of this program:" << batch << left;
    return true;
}
