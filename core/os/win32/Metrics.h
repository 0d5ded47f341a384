#pragma once

#include <cstdint>

namespace win32 {

// Cumulative system times in 100-nanosecond units; `kernel` includes `idle`.
bool readSystemTimes(std::uint64_t *idle, std::uint64_t *kernel, std::uint64_t *user);

bool readPhysicalMemory(std::uint64_t *totalBytes, std::uint64_t *availableBytes);

} // namespace win32
