/*
 * Lists processes from a Toolhelp snapshot, and waits for or ends a process given its identifier.
 * The wait and terminate functions open the process with only the rights they use. Both treat an
 * identifier that no process holds as a process that has already ended. Each closes the handle it
 * opened before returning.
 */
#include "Processes.h"

#include <windows.h>
#include <tlhelp32.h>

namespace win32 {

namespace {

DWORD toWait(int timeoutMs)
{
    // A negative time-out such as -1 means no limit. A time-out of 0 makes WaitForSingleObject
    // check once and return at once.
    return timeoutMs < 0 ? INFINITE : DWORD(timeoutMs);
}

// OpenProcess fails with ERROR_INVALID_PARAMETER for an identifier no process holds.
bool noSuchProcess()
{
    return GetLastError() == ERROR_INVALID_PARAMETER;
}

} // namespace

std::vector<ProcessEntry> listProcesses()
{
    std::vector<ProcessEntry> entries;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return entries;
    PROCESSENTRY32W pe;
    pe.dwSize = sizeof(pe);
    // The loop ends when Process32FirstW or Process32NextW returns FALSE, which happens once the
    // snapshot has no more entries.
    for (BOOL more = Process32FirstW(snapshot, &pe); more; more = Process32NextW(snapshot, &pe))
        entries.push_back({pe.th32ProcessID, pe.th32ParentProcessID, pe.szExeFile});
    CloseHandle(snapshot);
    return entries;
}

bool waitForExit(unsigned long pid, int timeoutMs)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process)
        return noSuchProcess();
    const DWORD rc = WaitForSingleObject(process, toWait(timeoutMs));
    CloseHandle(process);
    // WAIT_TIMEOUT and WAIT_FAILED both give false here.
    return rc == WAIT_OBJECT_0;
}

bool terminateProcess(unsigned long pid, int waitMs)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process)
        return noSuchProcess();
    // The result of TerminateProcess is not checked. The wait below decides the answer, so a
    // process that ended on its own just before this call still counts as gone.
    TerminateProcess(process, 1);
    const bool gone = WaitForSingleObject(process, toWait(waitMs)) == WAIT_OBJECT_0;
    CloseHandle(process);
    return gone;
}

} // namespace win32
