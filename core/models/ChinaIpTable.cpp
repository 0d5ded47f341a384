#include "ChinaIpTable.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

struct Table {
    QVector<ChinaIpTable::Range> ranges;
    // start[o]: first range whose last address has a first octet of o or more. A lookup
    // only bisects between start[o] and start[o + 1], a few entries instead of thousands.
    std::array<int, 257> start{};
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

int ChinaIpTable::build()
{
    Table fresh;
    fresh.ranges.reserve(kDataCount);
    for (int i = 0; i < kDataCount; ++i)
        fresh.ranges.append({kData[i].first, kData[i].first + kData[i].extent});
    int row = 0;
    for (int octet = 0; octet < 256; ++octet) {
        while (row < fresh.ranges.size() && (fresh.ranges.at(row).last >> 24) < quint32(octet))
            ++row;
        fresh.start[octet] = row;
    }
    fresh.start[256] = fresh.ranges.size();
    std::swap(table(), fresh);
    return table().ranges.size();
}

int ChinaIpTable::count()
{
    return table().ranges.size();
}

ChinaIpTable::Range ChinaIpTable::at(int index)
{
    return table().ranges.at(index);
}

quint32 ChinaIpTable::ipToInt(const QString &ip)
{
    const QStringList pieces = ip.split(QLatin1Char('.'));
    if (pieces.size() != 4)
        return 0;
    quint32 value = 0;
    // toInt gives 0 for a non-number; pieces are not masked, so a negative one fills
    // the high bits.
    for (const QString &piece : pieces)
        value = (value << 8) | quint32(piece.toInt());
    return value;
}

bool ChinaIpTable::contains(quint32 address)
{
    const Table &t = table();
    const int octet = int(address >> 24);
    const Range *ranges = t.ranges.constData();
    // The first range whose last address is not below the address; the one at
    // start[octet + 1] is still the candidate when none of the octet's ranges qualifies.
    const Range *it = std::lower_bound(ranges + t.start[octet], ranges + t.start[octet + 1], address,
                                       [](const Range &r, quint32 a) { return r.last < a; });
    return it != ranges + t.ranges.size() && it->first <= address;
}
