/*
 * Picks the client's process names and proxy helper path by system type and has Operating stop
 * those processes, remove the services and undo the proxy changes. stopClient and clearProxy can
 * run separately, as the silent install does, or together through run.
 */
#include "MachinePreparation.h"

#include "Operating.h"

#include <QStringList>

namespace {

struct ClientNames {
    QStringList processes;  // stopped in this order
    QString proxyHelper;    // relative to the folder Install runs from
};

ClientNames clientNames(const QString &systemType)
{
    // Any system type other than "linux" gets the ".exe" names.
    if (systemType == QLatin1String("linux"))
        return {{QStringLiteral("ORV"), QStringLiteral("zarn2linux"), QStringLiteral("ORVproxy"),
                 QStringLiteral("pingrun")},
                QStringLiteral("/OrvProtocal/ORVproxy")};
    return {{QStringLiteral("ORV.exe"), QStringLiteral("zarn2win.exe"), QStringLiteral("ORVproxy.exe"),
             QStringLiteral("pingrun.exe")},
            QStringLiteral("/OrvProtocal/ORVproxy.exe")};
}

} // namespace

void MachinePreparation::run(Operating &operating, const QString &systemType)
{
    stopClient(operating, systemType);
    clearProxy(operating, systemType);
}

void MachinePreparation::stopClient(Operating &operating, const QString &systemType)
{
    // Each process is killed in list order, whatever the result of the one before.
    for (const QString &process : clientNames(systemType).processes)
        operating.killProcess(process);
    operating.uninstallServicePlugin();
}

void MachinePreparation::clearProxy(Operating &operating, const QString &systemType)
{
    const QString helper = operating.getCurrentPath() + clientNames(systemType).proxyHelper;
    // Both commands go to the same helper, one after the other.
    operating.doOtherExe(helper, {QStringLiteral("REMOVPROXY")});
    operating.doOtherExe(helper, {QStringLiteral("REMOVPAXOVPN")});
}

bool MachinePreparation::clientStillRunning(Operating &operating, const QString &systemType)
{
    // Only the first name, the client itself, is checked; its helpers are not.
    return operating.checkExeIsRun(clientNames(systemType).processes.first());
}
