#include "ServiceControl.h"

#include "OsLogCategories.h"

#include <QtDebug>

// The client runs without a system service or a separately managed adapter on this
// system; the operations stay callable and say so in the log.

ServiceControl::Outcome ServiceControl::installLocalService(const QString &appDir, const Runner &run)
{
    Q_UNUSED(appDir);
    Q_UNUSED(run);
    qCDebug(lcOs) << "installServicePlugin: no local service on this system";
    return {true, false, QStringLiteral("no local service on this system")};
}

void ServiceControl::uninstallLocalServices(const Runner &run)
{
    Q_UNUSED(run);
    qCDebug(lcOs) << "uninstallServicePlugin: no local service on this system";
}

void ServiceControl::removeLocalServices()
{
}

void ServiceControl::startLocalService(const Runner &run)
{
    Q_UNUSED(run);
    qCDebug(lcOs) << "startOrvService: no local service on this system";
}

void ServiceControl::stopLocalService(const Runner &run)
{
    Q_UNUSED(run);
    qCDebug(lcOs) << "stopOrvService: no local service on this system";
}

bool ServiceControl::isRunning(const QString &serviceName)
{
    qCDebug(lcOs) << "checkServiceIsRunning: no local service on this system:" << serviceName;
    return false;
}

void ServiceControl::restartAdapter(const QString &tapName, const Runner &run)
{
    Q_UNUSED(run);
    qCDebug(lcOs) << "restartTap: adapter not managed on this system:" << tapName;
}
