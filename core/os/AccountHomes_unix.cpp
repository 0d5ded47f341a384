/*
 * Reads homes and names from the system's account database through the passwd functions, adding
 * the real user's home and, when PKEXEC_UID holds a number, that account's home too.
 */
#include "AccountHomes.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

QString homeOf(uid_t uid)
{
    const passwd *entry = getpwuid(uid);
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

} // namespace

QStringList AccountHomes::systemHomes()
{
    QStringList homes;
    // setpwent() rewinds the enumeration, so the whole database is read even if it was left
    // part-way.
    setpwent();
    while (const passwd *entry = getpwent()) {
        if (entry->pw_dir && *entry->pw_dir)
            homes << QFile::decodeName(entry->pw_dir);
    }
    endpwent();
    homes << homeOf(getuid());
    bool numeric = false;
    const uint caller = qEnvironmentVariable("PKEXEC_UID").toUInt(&numeric);
    if (numeric)
        homes << homeOf(static_cast<uid_t>(caller));
    // homeOf() gives an empty text for an unknown uid; those entries are dropped here.
    homes.removeAll(QString());
    return homes;
}

QString AccountHomes::ownHome()
{
    const QString home = homeOf(geteuid());
    return home.isEmpty() ? QString() : QDir::cleanPath(home);
}

QString AccountHomes::systemAccountName(uint uid)
{
    const passwd *entry = getpwuid(static_cast<uid_t>(uid));
    return entry && entry->pw_name ? QFile::decodeName(entry->pw_name) : QString();
}
