/*
 * Maps service states to what the client shows, and asks the local service control manager for one
 * service's current state. queryService runs three steps in order: open the manager, open the
 * service, then query the status. When a step fails, failedAt names it and error holds the
 * system's code. Each handle that was opened is closed before the function returns, the service's
 * before the manager's.
 */
#include "Services.h"

#include <windows.h>

namespace win32 {

ServiceStateInfo serviceStateInfo(unsigned long state)
{
    static const ServiceStateInfo kStates[] = {
        {"Stop", false, true},      // SERVICE_STOPPED
        {"Running", true, false},   // SERVICE_START_PENDING
        {"Stop", false, true},      // SERVICE_STOP_PENDING
        {"Running", true, false},   // SERVICE_RUNNING
        {"Running", true, false},   // SERVICE_CONTINUE_PENDING
        {"Pause", false, false},    // SERVICE_PAUSE_PENDING
        {"Pause", false, false},    // SERVICE_PAUSED
    };
    // The table is indexed by state minus one, so only states 1 to 7 are found. State 0, or any
    // state above 7, gives the default: a null word, neither running nor stopped. For example,
    // state 4 (SERVICE_RUNNING) returns kStates[3], which is "Running".
    if (state < 1 || state > sizeof(kStates) / sizeof(kStates[0]))
        return {};
    return kStates[state - 1];
}

ServiceQuery queryService(const std::wstring &serviceName)
{
    ServiceQuery result;
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) {
        result.failedAt = ServiceQuery::ManagerNotOpened;
        result.error = GetLastError();
        return result;
    }
    SC_HANDLE service = OpenServiceW(manager, serviceName.c_str(), SERVICE_QUERY_STATUS | SERVICE_ENUMERATE_DEPENDENTS);
    if (!service) {
        result.failedAt = ServiceQuery::ServiceNotOpened;
        result.error = GetLastError();
        CloseServiceHandle(manager);
        return result;
    }
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<LPBYTE>(&status), sizeof(status),
                             &needed)) {
        // Only dwCurrentState is kept; the rest of the returned structure is dropped.
        result.state = status.dwCurrentState;
    } else {
        result.failedAt = ServiceQuery::StatusNotQueried;
        result.error = GetLastError();
    }
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return result;
}

} // namespace win32
