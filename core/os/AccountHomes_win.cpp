#include "AccountHomes.h"

#include <QDir>
#include <QFileInfo>

QStringList AccountHomes::systemHomes()
{
    // Every profile lives beside the current one ("C:/Users/<name>").
    QStringList homes;
    const QDir profiles = QFileInfo(QDir::homePath()).dir();
    for (const QString &name : profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        homes << profiles.filePath(name);
    return homes;
}

QString AccountHomes::ownHome()
{
    return QDir::homePath();
}

QString AccountHomes::systemAccountName(uint uid)
{
    Q_UNUSED(uid);
    return QString();
}
