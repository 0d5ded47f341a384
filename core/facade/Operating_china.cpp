/*
 * Forwards China IPv4 queries to the process-wide ChinaIpTable.
 */
#include "ChinaIpTable.h"
#include "FacadeLogCategories.h"
#include "Operating.h"

#include <QtDebug>

int Operating::buildChinaIpTable()
{
    return ChinaIpTable::build();
}

quint32 Operating::ipToInt(const QString &ip)
{
    return ChinaIpTable::ipToInt(ip);
}

bool Operating::isOutsideChinaIp(const QString &ip)
{
    const quint32 value = ipToInt(ip);
    qCDebug(lcFacade) << "IP(String)" << ip;
    qCDebug(lcFacade) << "IP(int):" << static_cast<qint32>(value);
    // When the table has no entries, every address is reported as outside China.
    if (ChinaIpTable::count() <= 0)
        return true;
    return !ChinaIpTable::contains(value);
}
