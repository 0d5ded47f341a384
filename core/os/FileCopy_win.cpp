#include "FileCopy.h"

#include <QFile>

bool FileCopy::copy(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (source.copy(to))
        return true;
    if (error)
        *error = source.errorString();
    return false;
}
