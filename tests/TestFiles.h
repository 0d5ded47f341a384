#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

// Writes `content` to `path`, making the folders on the way; `executable` adds the
// execute bits. False when any step fails, so callers wrap it in QVERIFY.
inline bool writeFile(const QString &path, const QByteArray &content = "x", bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return false;
    return !executable
        || QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}
