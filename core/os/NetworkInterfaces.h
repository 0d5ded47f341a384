#pragma once

#include <QStringList>

// The machine's network adapters, as the API's device identity sees them.
class NetworkInterfaces
{
public:
    // The hardware addresses of the interfaces that are up, without loopback and virtual
    // machine adapters (a name containing "VMware" in any letter case), in the system's order.
    static QStringList macAddresses();
};
