#pragma once

#include <QtGlobal>

// Processor and memory figures. Reading them is per system; the arithmetic is shared.
class SystemMetrics
{
public:
    // Cumulative times in any one unit; `kernel` includes `idle`.
    struct CpuTimes {
        quint64 idle = 0;
        quint64 kernel = 0;
        quint64 user = 0;
    };

    static bool readCpuTimes(CpuTimes *times);
    static bool readMemory(quint64 *totalBytes, quint64 *availableBytes);

    // Busy share between two samples in whole percent, 0 to 100.
    static double cpuPercent(const CpuTimes &before, const CpuTimes &after);
    // Memory in use in gibibytes, truncated to hundredths.
    static double usedGiB(quint64 totalBytes, quint64 availableBytes);
};
