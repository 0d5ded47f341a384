/*
 * The lock file is name.lock in Qt's runtime location, or in the temporary folder when that
 * location is empty.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

QString SingleInstance::lockPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}
