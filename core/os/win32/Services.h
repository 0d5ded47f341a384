#pragma once

#include <string>

namespace win32 {

// What a service state means to the client: the word printed for it (null for a state
// outside the table) and whether the service counts as running.
struct ServiceStateInfo {
    const char *word = nullptr;
    bool running = false;
    bool stopped = false; // stopped or stopping
};

ServiceStateInfo serviceStateInfo(unsigned long state);

struct ServiceQuery {
    enum Step { Done, ManagerNotOpened, ServiceNotOpened, StatusNotQueried };
    Step failedAt = Done;
    unsigned long error = 0; // the system's error code when a step failed
    unsigned long state = 0; // the reported state when failedAt is Done
};

// Asks the local service manager for the current state of `serviceName`.
ServiceQuery queryService(const std::wstring &serviceName);

} // namespace win32
