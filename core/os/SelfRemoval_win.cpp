#include "SelfRemoval.h"

#include "Batch.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

void SelfRemoval::removeFolder(const QString &path)
{
    // The running uninstaller cannot delete itself: a batch file waits about nine
    // seconds for it to end and then removes the folder, itself included.
    const std::wstring text = win32::dealBatchText(QDir::toNativeSeparators(path).toStdWString());
    const QString batch = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("deal.bat")));
    if (win32::writeBatchFile(batch.toStdWString(), win32::utf8Bytes(text)))
        qDebug() << "strValue:" << QString::fromStdWString(text);
    // The interpreter works from beside the folder: a folder that is some process's
    // working folder cannot be removed.
    const QString besideFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    win32::startBatchDetached(batch.toStdWString(), besideFolder.toStdWString());
}
