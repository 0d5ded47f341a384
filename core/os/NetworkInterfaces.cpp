/*
 * Collects the hardware addresses of interfaces that are up and not loopback, skipping any whose
 * readable name contains the filtered word in any case. Addresses come in the order Qt lists the
 * interfaces.
 */
#include "NetworkInterfaces.h"

#include <QNetworkInterface>

QStringList NetworkInterfaces::macAddresses()
{
    QStringList addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        const auto flags = netInterface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !netInterface.humanReadableName().contains(QLatin1String("VMware"), Qt::CaseInsensitive))
            addresses.append(netInterface.hardwareAddress());
    }
    return addresses;
}
