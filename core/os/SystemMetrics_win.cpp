/*
 * Copies system times and physical memory from the win32 helpers into the shared types. When a
 * helper fails, the outputs are left untouched.
 */
#include "SystemMetrics.h"

#include "Metrics.h"

bool SystemMetrics::readCpuTimes(CpuTimes *times)
{
    std::uint64_t idle = 0, kernel = 0, user = 0;
    if (!win32::readSystemTimes(&idle, &kernel, &user))
        return false;
    times->idle = idle;
    times->kernel = kernel;
    times->user = user;
    return true;
}

bool SystemMetrics::readMemory(quint64 *totalBytes, quint64 *availableBytes)
{
    std::uint64_t total = 0, available = 0;
    if (!win32::readPhysicalMemory(&total, &available))
        return false;
    *totalBytes = total;
    *availableBytes = available;
    return true;
}
