/*
 * Reads system-wide CPU times and physical memory through the Win32 API. Each function fills its
 * outputs only when the system call succeeds; otherwise it returns false and leaves the outputs
 * untouched.
 */
#include "Metrics.h"

#include <windows.h>

namespace win32 {

namespace {

std::uint64_t toUInt64(const FILETIME &t)
{
    // FILETIME splits a 64-bit count into two 32-bit halves, which are joined here: a high part of
    // 1 and a low part of 5 give 4294967301.
    return (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

} // namespace

bool readSystemTimes(std::uint64_t *idle, std::uint64_t *kernel, std::uint64_t *user)
{
    FILETIME i, k, u;
    if (!GetSystemTimes(&i, &k, &u))
        return false;
    *idle = toUInt64(i);
    *kernel = toUInt64(k);
    *user = toUInt64(u);
    return true;
}

bool readPhysicalMemory(std::uint64_t *totalBytes, std::uint64_t *availableBytes)
{
    MEMORYSTATUSEX status;
    // GlobalMemoryStatusEx requires dwLength to hold the structure's size before the call.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return false;
    *totalBytes = status.ullTotalPhys;
    *availableBytes = status.ullAvailPhys;
    return true;
}

} // namespace win32
