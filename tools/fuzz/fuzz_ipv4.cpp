// libFuzzer target for the IPv4 text conversion and the China range test. The input is an
// address text; its first four bytes are also taken as an address written out in dots.
// The range test must agree with a plain walk over the whole table.

#include "ChinaIpTable.h"
#include "FuzzSupport.h"
#include "Operating.h"

namespace {

Operating *operating = nullptr;

bool inTableByWalk(quint32 address)
{
    for (int i = 0; i < ChinaIpTable::count(); ++i) {
        const ChinaIpTable::Range range = ChinaIpTable::at(i);
        if (range.first <= address && address <= range.last)
            return true;
    }
    return false;
}

void checkText(const QString &ip)
{
    const quint32 value = operating->ipToInt(ip);
    if (ip.split(QLatin1Char('.')).size() != 4 && value != 0)
        fuzz::fail("a text without four pieces has a value");
    if (operating->isOutsideChinaIp(ip) == inTableByWalk(value))
        fuzz::fail("the range test disagrees with the table");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    operating = new Operating;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkText(fuzz::text(data, size));
    if (size < 4)
        return 0;
    const quint32 address = quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3];
    const QString dotted = QStringLiteral("%1.%2.%3.%4").arg(data[0]).arg(data[1]).arg(data[2]).arg(data[3]);
    if (operating->ipToInt(dotted) != address)
        fuzz::fail("a dotted address does not convert to its value");
    checkText(dotted);
    return 0;
}
