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

// Copies the program `from` to `to` (making the folders, replacing a file there), readable
// and executable by every account.
inline bool copyExecutable(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    return QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

#ifdef ORV_BIN_DIR
// The smallest distribution folder Install runs from, in `dist`: Install and the
// substitute client programs, as the build made them.
inline bool copyTestPrograms(const QString &dist)
{
    const QString bin = QStringLiteral(ORV_BIN_DIR);
    return copyExecutable(bin + QStringLiteral("/Install"), dist + QStringLiteral("/Install"))
        && copyExecutable(bin + QStringLiteral("/../substitute/ORV"), dist + QStringLiteral("/ORV"))
        && copyExecutable(bin + QStringLiteral("/../substitute/OrvProtocal/ORVproxy"),
                          dist + QStringLiteral("/OrvProtocal/ORVproxy"));
}
#endif
