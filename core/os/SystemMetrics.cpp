/*
 * Turns two processor samples into a busy share, and memory byte counts into gibibytes.
 */
#include "SystemMetrics.h"

double SystemMetrics::cpuPercent(const CpuTimes &before, const CpuTimes &after)
{
    // The differences are taken unsigned and then read as signed. Example: idle 30, kernel 50,
    // user 50 gives total 100 and busy 70, so the result is 70.
    const qint64 idle = qint64(after.idle - before.idle);
    const qint64 total = qint64(after.kernel - before.kernel) + qint64(after.user - before.user);
    if (total <= 0)
        return 0;
    const qint64 percent = (total - idle) * 100 / total;
    return double(qBound<qint64>(0, percent, 100));
}

double SystemMetrics::usedGiB(quint64 totalBytes, quint64 availableBytes)
{
    const quint64 used = totalBytes > availableBytes ? totalBytes - availableBytes : 0;
    // Bytes become mebibytes, are multiplied by 100 and then shifted to gibibytes, which truncates
    // to hundredths. Example: 1536 MiB gives 153600 >> 10 = 150, so 1.50.
    const quint64 mebibytes = used >> 20;
    return double((mebibytes * 100) >> 10) / 100.0;
}
