/*
 * Tests listing, waiting for and ending processes, using this same test program started as a child
 * with --sleep. The child's PID from CreateProcessW is looked up in listProcesses, waited on with
 * waitForExit and ended with terminateProcess. A process that has already exited must count as
 * finished for both calls.
 */
#include "Check.h"
#include "Processes.h"

#include <windows.h>

#include <algorithm>

namespace {

// Starts this program as a child that sleeps for `ms`.
PROCESS_INFORMATION startSleeper(int ms)
{
    // The path is quoted so a folder with spaces stays one argument. CreateProcessW may write into
    // the command-line buffer, which is why a mutable std::wstring is passed as &commandLine[0].
    std::wstring commandLine = L"\"" + check::selfPath() + L"\" --sleep " + std::to_wstring(ms);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // If the start fails, info stays zeroed; the first test catches this as a zero dwProcessId.
    CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                   &info);
    return info;
}

const win32::ProcessEntry *find(const std::vector<win32::ProcessEntry> &all, unsigned long pid)
{
    const auto it = std::find_if(all.begin(), all.end(), [pid](const win32::ProcessEntry &e) { return e.pid == pid; });
    return it == all.end() ? nullptr : &*it;
}

std::wstring fileName(const std::wstring &path)
{
    // With no backslash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of(L'\\') + 1);
}

void runningChildIsListedWaitedForAndEnded()
{
    const PROCESS_INFORMATION child = startSleeper(60000);
    EXPECT(child.dwProcessId != 0);
    const auto all = win32::listProcesses();
    const win32::ProcessEntry *entry = find(all, child.dwProcessId);
    EXPECT(entry != nullptr);
    if (entry) {
        EXPECT(entry->parentPid == GetCurrentProcessId());
        // Image names are compared case-insensitively.
        EXPECT(_wcsicmp(entry->name.c_str(), fileName(check::selfPath()).c_str()) == 0);
    }
    EXPECT(find(all, GetCurrentProcessId()) != nullptr);

    // The child sleeps for 60 s, so a 200 ms wait must time out and return false.
    EXPECT(!win32::waitForExit(child.dwProcessId, 200));
    EXPECT(win32::terminateProcess(child.dwProcessId, 5000));
    // A zero timeout only reports whether the process has already ended.
    EXPECT(win32::waitForExit(child.dwProcessId, 0));
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT(find(win32::listProcesses(), child.dwProcessId) == nullptr);
}

void endedProcessCountsAsGone()
{
    const PROCESS_INFORMATION child = startSleeper(0);
    WaitForSingleObject(child.hProcess, 10000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    // Both handles are closed before the checks, so the PID names a process that has already
    // exited and may no longer exist.
    EXPECT(win32::waitForExit(child.dwProcessId, 0));
    EXPECT(win32::terminateProcess(child.dwProcessId, 0));
}

void waitReturnsWhenChildEndsByItself()
{
    const PROCESS_INFORMATION child = startSleeper(500);
    const ULONGLONG start = GetTickCount64();
    // -1 waits without limit. The elapsed time shows the call returned only after the child's own
    // 500 ms sleep, allowing 100 ms of slack for tick granularity.
    EXPECT(win32::waitForExit(child.dwProcessId, -1));
    EXPECT(GetTickCount64() - start >= 400);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
}

check::Register r1("processes", "a running child is listed, waited for and ended", runningChildIsListedWaitedForAndEnded);
check::Register r2("processes", "an ended process counts as gone", endedProcessCountsAsGone);
check::Register r3("processes", "waiting without limit returns when the child ends", waitReturnsWhenChildEndsByItself);

} // namespace
