/*
 * Gathers the home folders of the machine's accounts into one list of cleaned absolute paths
 * without repeats, and finds an account's name by uid. all() merges the platform's own list, the
 * current home and the homes in the configured system root's password file; accountName() asks the
 * platform first and then scans that same password file.
 */
#include "AccountHomes.h"

#include "AppConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString normalised(const QString &path)
{
    // canonicalFilePath() is empty for a folder that does not exist; such a path is only cleaned,
    // so "/home/x/../y" still appears as "/home/y".
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir::fromNativeSeparators(path)) : canonical;
}

} // namespace

QStringList AccountHomes::fromPasswdFile(const QString &path)
{
    QStringList homes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return homes;
    while (!file.atEnd()) {
        // The sixth field is the home; lines with fewer fields or an empty home are skipped.
        const QList<QByteArray> fields = file.readLine().trimmed().split(':');
        if (fields.size() >= 6 && !fields.at(5).isEmpty())
            homes << QFile::decodeName(fields.at(5));
    }
    return homes;
}

QStringList AccountHomes::all()
{
    QStringList homes = systemHomes();
    homes << QDir::homePath();
    // Under a configured system root its password file adds accounts; it can only add
    // folders to refuse, never hide the machine's.
    homes << fromPasswdFile(AppConfig::instance().systemPath(QStringLiteral("/etc/passwd")));
    QStringList result;
    for (const QString &home : qAsConst(homes)) {
        if (QDir::isAbsolutePath(home)) {
            const QString clean = normalised(home);
            // Repeats are compared after normalising, so two spellings of one folder count once.
            if (!result.contains(clean))
                result << clean;
        }
    }
    return result;
}

QString AccountHomes::accountName(uint uid)
{
    const QString name = systemAccountName(uid);
    if (!name.isEmpty())
        return name;
    QFile file(AppConfig::instance().systemPath(QStringLiteral("/etc/passwd")));
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().trimmed().split(':');
            bool numeric = false;
            // toUInt() gives 0 when the field is not a number, so `numeric` keeps such a line from
            // matching uid 0.
            if (fields.size() >= 3 && fields.at(2).toUInt(&numeric) == uid && numeric && !fields.at(0).isEmpty())
                return QFile::decodeName(fields.at(0));
        }
    }
    return QStringLiteral("uid %1").arg(uid);
}
