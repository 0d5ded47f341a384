#pragma once

#include <string>
#include <vector>

namespace win32 {

struct ProcessEntry {
    unsigned long pid = 0;
    unsigned long parentPid = 0;
    std::wstring name; // executable file name, no folder
};

// Every process of the system's snapshot, in its order; empty when no snapshot could be taken.
std::vector<ProcessEntry> listProcesses();

// True once `pid` has ended (or never existed); false when `timeoutMs` (-1: no limit)
// passed first. The system wakes the caller; nothing polls.
bool waitForExit(unsigned long pid, int timeoutMs);

// Ends `pid` at once and waits up to `waitMs` for it to be gone. True when it is gone,
// also when it had ended before.
bool terminateProcess(unsigned long pid, int waitMs);

} // namespace win32
