#include "SystemMetrics.h"

#include <windows.h>

namespace {

quint64 toUInt64(const FILETIME &t)
{
    return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

} // namespace

bool SystemMetrics::readCpuTimes(CpuTimes *times)
{
    FILETIME idle, kernel, user;
    if (!GetSystemTimes(&idle, &kernel, &user))
        return false;
    times->idle = toUInt64(idle);
    times->kernel = toUInt64(kernel);
    times->user = toUInt64(user);
    return true;
}

bool SystemMetrics::readMemory(quint64 *totalBytes, quint64 *availableBytes)
{
    MEMORYSTATUSEX status;
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return false;
    *totalBytes = status.ullTotalPhys;
    *availableBytes = status.ullAvailPhys;
    return true;
}
