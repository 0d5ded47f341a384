#include "FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool FileCopy::copy(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (source.copy(to))
        return true;
    if (error)
        *error = source.errorString();
    return false;
}

bool FileCopy::carry(const QString &from, const QString &to, QString *error)
{
    return copy(from, to, error);
}

// File names are UTF-16 here; every one of them is reachable through QString.
QList<QByteArray> FileCopy::unreachableNames(const QString &dir)
{
    Q_UNUSED(dir);
    return {};
}

bool FileCopy::copyByName(const QString &fromDir, const QString &toDir, const QByteArray &name, bool carry,
                          QString *error)
{
    Q_UNUSED(toDir);
    Q_UNUSED(carry);
    if (error)
        *error = fromDir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(": name not reachable");
    return false;
}

// No atomic exchange of two folders here: callers fall back to two renames.
bool FileCopy::exchange(const QString &a, const QString &b, QString *error)
{
    Q_UNUSED(a);
    Q_UNUSED(b);
    if (error)
        *error = QStringLiteral("not supported");
    return false;
}
