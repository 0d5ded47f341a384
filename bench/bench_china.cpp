// China IPv4 lookups: the table's bisection against a linear scan of the same table
// (the straightforward walk over every entry), in the same run. See bench/README.md.
#include "ChinaIpTable.h"

#include <QHostAddress>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <time.h>
#include <vector>

namespace {

bool linearContains(quint32 address)
{
    const int n = ChinaIpTable::count();
    for (int i = 0; i < n; ++i) {
        const ChinaIpTable::Range r = ChinaIpTable::at(i);
        if (r.first <= address && address <= r.last)
            return true;
    }
    return false;
}

// CPU time of this thread: on a shared machine, time spent waiting for a core is not
// the lookup's.
qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Nanoseconds per call of `lookup` over all addresses, best of `runs` passes (the machine
// is shared); the hit count keeps the compiler from dropping the work.
double nsPerLookup(int count, const std::function<bool(int)> &lookup, int *hits, int runs = 3)
{
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const qint64 start = threadCpuNs();
        int found = 0;
        for (int i = 0; i < count; ++i)
            found += lookup(i) ? 1 : 0;
        const double ns = double(threadCpuNs() - start) / count;
        best = run == 0 ? ns : std::min(best, ns);
        *hits = found;
    }
    return best;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    ChinaIpTable::build();
    constexpr int kLookups = 1000000;

    // Half the addresses inside table entries, half anywhere: both outcomes are timed.
    std::vector<quint32> addresses(kLookups);
    quint64 state = 0x2545f4914f6cdd1dull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < kLookups; ++i) {
        if (i % 2) {
            addresses[i] = quint32(next());
        } else {
            const ChinaIpTable::Range r = ChinaIpTable::at(int(next() % quint64(ChinaIpTable::count())));
            addresses[i] = r.first + quint32(next() % (quint64(r.last - r.first) + 1));
        }
    }
    QStringList texts;
    texts.reserve(kLookups);
    for (quint32 a : addresses)
        texts << QHostAddress(a).toString();

    int hitsBisect = 0, hitsText = 0, hitsLinear = 0;
    const double bisect = nsPerLookup(kLookups, [&](int i) { return ChinaIpTable::contains(addresses[i]); },
                                      &hitsBisect);
    const double text = nsPerLookup(
        kLookups, [&](int i) { return ChinaIpTable::contains(ChinaIpTable::ipToInt(texts.at(i))); }, &hitsText);
    const double linear = nsPerLookup(kLookups, [&](int i) { return linearContains(addresses[i]); },
                                      &hitsLinear, 1);
    if (hitsBisect != hitsLinear || hitsText != hitsLinear) {
        out << "lookups disagree: " << hitsBisect << " " << hitsText << " " << hitsLinear << "\n";
        return 1;
    }

    out << "table: " << ChinaIpTable::count() << " entries; " << kLookups << " lookups, " << hitsBisect
        << " inside\n";
    out << "bisection (address value): " << bisect << " ns/lookup\n";
    out << "bisection from dotted text (ipToInt + lookup): " << text << " ns/lookup\n";
    out << "linear scan baseline: " << linear << " ns/lookup\n";
    out << "speed-up of bisection over linear scan: " << linear / bisect << "x\n";
    return 0;
}
