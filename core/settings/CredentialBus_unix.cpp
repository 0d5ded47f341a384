#include "CredentialBus.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace {

bool isSocket(const QString &path)
{
    struct stat info{};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

QString runtimeBus()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/bus");
}

// One entry of a bus address ("unix:path=/run/user/1000/bus"): false only where it
// surely leads nowhere (a socket file that is missing, or a bus to be started on demand).
bool entryUsable(const QString &entry)
{
    const int colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString transport = entry.left(colon);
    if (transport == QLatin1String("autolaunch"))
        return false;
    if (transport != QLatin1String("unix"))
        return true;
    for (const QString &pair : entry.mid(colon + 1).split(QLatin1Char(','))) {
        const int eq = pair.indexOf(QLatin1Char('='));
        const QString name = pair.left(eq);
        const QString value = QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1).toUtf8()));
        if (name == QLatin1String("path"))
            return isSocket(value);
    }
    // Abstract sockets have no file to look at.
    return true;
}

} // namespace

bool CredentialBus::present(QString *reason)
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        // The well-known place of a user's bus, which the D-Bus libraries try first too.
        if (isSocket(runtimeBus()))
            return true;
        *reason = QStringLiteral("no session bus");
        return false;
    }
    for (const QString &entry : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entryUsable(entry))
            return true;
    }
    *reason = QStringLiteral("the session bus at %1 is not there").arg(address);
    return false;
}
