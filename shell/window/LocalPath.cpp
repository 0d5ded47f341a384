/*
 * Converts dialog URLs to slash-separated local paths and picks the existing folder a folder
 * dialog should open at.
 */
#include "LocalPath.h"

#include <QDir>
#include <QFileInfo>

QString LocalPath::fromUrl(const QUrl &url) const
{
    const QString local = url.toLocalFile();
    if (local.isEmpty())
        return url.toString();
    QString path = QDir::fromNativeSeparators(local);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QUrl LocalPath::startFolder(const QString &path) const
{
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // A relative or empty target names no place; the working folder is the distribution.
    if (QDir::isRelativePath(cleaned))
        return QUrl::fromLocalFile(QDir::homePath());
    QFileInfo at(cleaned);
    // Starts from the parent even when the target exists; "/home/u/missing/out" yields "/home/u"
    // once "/home/u/missing" is found absent.
    do
        at = QFileInfo(at.path());
    while (!at.isRoot() && !at.isDir());
    return QUrl::fromLocalFile(at.absoluteFilePath());
}
