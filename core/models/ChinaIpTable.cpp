#include "ChinaIpTable.h"

#include <QStringList>

#include <algorithm>

namespace {

QVector<ChinaIpTable::Range> &table()
{
    static QVector<ChinaIpTable::Range> ranges;
    return ranges;
}

} // namespace

int ChinaIpTable::build()
{
    QVector<Range> ranges;
    ranges.reserve(kDataCount);
    for (int i = 0; i < kDataCount; ++i)
        ranges.append({kData[i].first, kData[i].first + kData[i].extent});
    table().swap(ranges);
    return table().size();
}

int ChinaIpTable::count()
{
    return table().size();
}

ChinaIpTable::Range ChinaIpTable::at(int index)
{
    return table().at(index);
}

quint32 ChinaIpTable::ipToInt(const QString &ip)
{
    const QStringList pieces = ip.split(QLatin1Char('.'));
    if (pieces.size() != 4)
        return 0;
    quint32 value = 0;
    for (const QString &piece : pieces)
        value = (value << 8) | piece.toUInt(); // toUInt gives 0 for a non-number
    return value;
}

bool ChinaIpTable::contains(quint32 address)
{
    const QVector<Range> &ranges = table();
    // First range whose last address is not below the address.
    auto it = std::lower_bound(ranges.cbegin(), ranges.cend(), address,
                               [](const Range &r, quint32 a) { return r.last < a; });
    return it != ranges.cend() && it->first <= address;
}
