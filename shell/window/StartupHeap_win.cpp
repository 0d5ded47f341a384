#include "StartupHeap.h"

namespace StartupHeap {

// The Windows heap commits in large steps of its own; nothing to do.
void reserve(std::size_t)
{
}

} // namespace StartupHeap
