/*
 * Checks the two system readings in Metrics: cumulative idle, kernel and user times, and the
 * physical memory size. The times test samples, busy-waits for 0.3 s, samples again and compares
 * the two readings.
 */
#include "Check.h"
#include "Metrics.h"

#include <windows.h>

namespace {

struct Times {
    std::uint64_t idle = 0, kernel = 0, user = 0;
    bool ok = false;
};

Times sample()
{
    Times t;
    t.ok = win32::readSystemTimes(&t.idle, &t.kernel, &t.user);
    return t;
}

void systemTimesAdvance()
{
    const Times before = sample();
    const ULONGLONG until = GetTickCount64() + 300;
    volatile unsigned long spin = 0;
    while (GetTickCount64() < until)
        ++spin;
    const Times after = sample();
    EXPECT(before.ok && after.ok);
    // The test expects kernel time to include idle time, as the system reports it, so kernel can
    // never be below idle.
    EXPECT(before.kernel >= before.idle);
    EXPECT(after.idle >= before.idle && after.kernel >= before.kernel && after.user >= before.user);
    // Busy for 0.3 s: some of the elapsed time is not idle.
    EXPECT((after.kernel + after.user) - (before.kernel + before.user) > after.idle - before.idle);
}

void physicalMemory()
{
    std::uint64_t total = 0, available = 0;
    EXPECT(win32::readPhysicalMemory(&total, &available));
    // At least 64 MiB: 64 << 20 is 67,108,864 bytes.
    EXPECT(total >= (std::uint64_t(64) << 20));
    EXPECT(available > 0 && available <= total);
}

check::Register r1("metrics", "system times advance and count busy time", systemTimesAdvance);
check::Register r2("metrics", "physical memory", physicalMemory);

} // namespace
