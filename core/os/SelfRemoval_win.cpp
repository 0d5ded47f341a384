#include "SelfRemoval.h"

#include "Batch.h"
#include "OsLogCategories.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>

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
    Q_UNUSED(error);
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

    // A batch file waits about nine seconds for the uninstaller to end, then removes the rest.
    std::wstring text;
    if (folderGoes) {
        text = win32::dealBatchText(native(path));
    } else {
        text = win32::dealBatchDelay();
        for (const QString &entry : qAsConst(left)) {
            text += QFileInfo(entry).isDir() ? L"rd " : L"del /f /q ";
            text += win32::batchQuoted(native(entry)) + L"\r\n";
        }
    }
    const QString batch = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("deal.bat")));
    if (win32::writeBatchFile(batch.toStdWString(), win32::utf8Bytes(text)))
        qCDebug(lcOs) << "strValue:" << QString::fromStdWString(text);
    // The interpreter works from beside the folder: a folder that is some process's
    // working folder cannot be removed.
    const QString besideFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    win32::startBatchDetached(batch.toStdWString(), besideFolder.toStdWString());
    return true;
}
