#pragma once

#include <cstddef>

// The start-up of a program with a window writes a few MiB of new heap before its first
// frame. Some systems fault such pages in one at a time at a high price (about 10 µs a
// page measured on our virtual build machines, against 0.7 µs a page when a range is
// made present in one call), so the entry has that heap made present up front.
namespace StartupHeap {

// Grows the heap by `bytes`, makes those pages present in one call and leaves them to
// the allocator, which hands them out before asking the system for more. Larger
// buffers (the window's back buffer, pictures) are kept on the heap too. Where the
// system has no such call, nothing changes.
void reserve(std::size_t bytes);

} // namespace StartupHeap
