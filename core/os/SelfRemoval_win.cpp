#include "SelfRemoval.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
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

} // namespace

bool SelfRemoval::removeFolder(const QString &path, const QStringList &keep, QString *error)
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
    for (const QString &entry : qAsConst(entries)) {
        if (isKept(root, entry, keep))
            continue;
        const QFileInfo info(entry);
        QFile file(entry);
        const bool removed = info.isDir() && !info.isSymLink() ? root.rmdir(entry) : file.remove();
        if (!removed)
            left << entry;
    }
    const bool folderGoes = keep.isEmpty();
    if (left.isEmpty() && (!folderGoes || root.rmdir(path)))
        return true;

    // A batch file waits about nine seconds for the uninstaller to end, then removes the rest.
    QString text = QStringLiteral("@echo off\r\necho \"use ping to delay\"\r\n"
                                  "set SLEEP = ping 127.0.0.1 /n\r\necho %time%\r\n"
                                  "%SLEEP % 10 > nul\r\necho %time%\r\n");
    if (folderGoes) {
        text += QStringLiteral("rd /s /q \"") + QDir::toNativeSeparators(path) + QStringLiteral("\"\r\n");
    } else {
        for (const QString &entry : qAsConst(left)) {
            const bool isDir = QFileInfo(entry).isDir();
            text += (isDir ? QStringLiteral("rd \"") : QStringLiteral("del /f /q \""))
                + QDir::toNativeSeparators(entry) + QStringLiteral("\"\r\n");
        }
    }
    QSaveFile file(QStringLiteral("./deal.bat"));
    if (file.open(QIODevice::WriteOnly)) {
        qDebug() << "strValue:" << text;
        file.write(text.toUtf8());
        file.commit();
    }
    QProcess::startDetached(QStringLiteral("cmd"), {QStringLiteral("/c"), QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("deal.bat")))});
    return true;
}
