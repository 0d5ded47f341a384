#include "StartupHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it with EINVAL
#endif

namespace StartupHeap {

void reserve(std::size_t bytes)
{
    // The reserve itself and buffers up to twice its size (at least 4 MiB) come from the
    // heap, and freed heap is kept up to that size, so the populated pages are reused
    // instead of handed back.
    const int heapBlocks = static_cast<int>(std::max<std::size_t>(bytes + (1 << 20), 4 << 20));
    mallopt(M_MMAP_THRESHOLD, heapBlocks);
    mallopt(M_TRIM_THRESHOLD, heapBlocks);
    void *block = std::malloc(bytes);
    if (!block)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
    std::free(block);
}

} // namespace StartupHeap
