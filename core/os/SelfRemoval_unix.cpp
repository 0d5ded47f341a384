#include "SelfRemoval.h"

#include <QDir>
#include <QtDebug>

void SelfRemoval::removeFolder(const QString &path)
{
    // A running program's file may be removed here; the folder goes at once.
    if (!QDir(path).removeRecursively())
        qWarning() << "removal left files behind:" << path;
}
