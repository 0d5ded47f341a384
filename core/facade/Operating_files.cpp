/*
 * Folder copies, both blocking and in the background through DirectoryCopier, plus the program
 * folder path, guarded folder removal and creation of empty files with their folders.
 */
#include "CopyRelay.h"
#include "DirectoryCopier.h"
#include "FacadeLogCategories.h"
#include "Operating.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>
#include <QtDebug>

bool Operating::copyDirectoryFiles(QString fromDir, QString toDir, bool coverFileIfExist)
{
    qCDebug(lcFacade) << "copyDirectoryFiles:fromDir" << fromDir;
    qCDebug(lcFacade) << "copyDirectoryFiles:toDir" << toDir;
    DirectoryCopier copier(fromDir, toDir, coverFileIfExist);
    // Runs on the calling thread, once for each level the copier finishes.
    copier.onLevelDone = [this] { emit copyDirectorySuccess(); };
    return copier.run();
}

bool Operating::copyDirectoryFilesThread(QString fromDir, QString toDir, bool coverFileIfExist)
{
    // The relay is created on the calling thread. Its signals, emitted from the pool thread, reach
    // Operating across threads, and deleteLater frees it there after finished has been emitted.
    auto *relay = new CopyRelay;
    connect(relay, &CopyRelay::levelDone, this, &Operating::copyDirectorySuccess);
    connect(relay, &CopyRelay::progress, this, &Operating::copyProgress);
    connect(relay, &CopyRelay::finished, this, &Operating::copyFinished);
    // Arguments are captured by value so they outlive this call. The true returned below only
    // means the copy was started; its result arrives through copyFinished.
    QtConcurrent::run(QThreadPool::globalInstance(), [=] {
        qCDebug(lcFacade) << "copyDirectoryFiles:fromDir" << fromDir;
        qCDebug(lcFacade) << "copyDirectoryFiles:toDir" << toDir;
        DirectoryCopier copier(fromDir, toDir, coverFileIfExist);
        copier.onLevelDone = [relay] { emit relay->levelDone(); };
        copier.onProgress = [relay](qint64 done, qint64 total) { emit relay->progress(done, total); };
        const bool ok = copier.run();
        qCDebug(lcFacade) << "copyDirectoryFilesThread result:" << ok;
        emit relay->finished(ok, copier.errorString());
        relay->deleteLater();
    });
    return true;
}

QString Operating::getCurrentPath()
{
    return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
}

bool Operating::deleteDir(QString path)
{
    qCDebug(lcFacade) << "deleteDir:" << path;
    return removeInstallFolder(path);
}

// A path containing '.' anywhere is treated as a file: "a/b/c.txt" gives folder "a/b" and file
// "c.txt". A path without a dot, such as "a/b", only gets its folder created.
bool Operating::createFile(const QString &filePath, bool overwrite)
{
    QString folder = filePath;
    QString name;
    if (filePath.contains(QLatin1Char('.'))) {
        const int slash = filePath.lastIndexOf(QLatin1Char('/'));
        folder = slash >= 0 ? filePath.left(slash) : QString();
        name = slash >= 0 ? filePath.mid(slash + 1) : filePath;
    }

    const QFileInfo folderInfo(folder);
    if (!folder.isEmpty() && !(folderInfo.exists() && folderInfo.size() > 0)
        && !QDir().mkpath(folder)) {
        qCWarning(lcFacade) << "<文件操作>:创建文件目录失败";
        return false;
    }
    if (name.isEmpty())
        return true;

    QFile file(filePath);
    // An existing non-empty file is kept unless overwrite is set, in which case it is removed
    // first.
    if (file.exists() && file.size() > 0) {
        qCInfo(lcFacade).noquote() << "<文件操作>:当前文件已存在<" + filePath + ">";
        if (overwrite) {
            if (file.remove()) {
                qCInfo(lcFacade).noquote() << "<文件操作>:删除文件<" + filePath + ">成功！";
            } else {
                qCWarning(lcFacade).noquote() << "<文件操作>:删除文件<" + filePath + ">失败";
                return false;
            }
        }
    }
    // ReadWrite creates a missing file and does not truncate a kept one.
    if (!file.open(QIODevice::ReadWrite)) {
        qCWarning(lcFacade) << "<文件操作>:创建文件失败";
        return false;
    }
    file.close();
    return true;
}
