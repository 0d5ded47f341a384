#include "LocalPath.h"

#include <QDir>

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
