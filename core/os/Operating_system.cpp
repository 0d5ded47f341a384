/*
 * Names the build's platform, "windows" or otherwise "linux", and logs the answer.
 */
#include "Operating.h"

#include <QtDebug>

QString Operating::systemType()
{
#ifdef Q_OS_WIN
    const QString type = QStringLiteral("windows");
#else
    const QString type = QStringLiteral("linux");
#endif
    qDebug() << "systemType:" << type;
    return type;
}
