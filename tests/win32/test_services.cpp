/*
 * Tests Services in two ways: a pure table check of serviceStateInfo, and a live check that starts
 * and stops the Spooler service through the service control manager and reads it back with
 * queryService. The live check needs rights to control Spooler and always leaves it stopped.
 */
#include "Check.h"
#include "Services.h"

#include <windows.h>

#include <cstring>

namespace {

void stateTable()
{
    // Each row covers one SERVICE_* state, mapping it to a word and two flags. A pending state
    // counts as the state it leads to. Values outside 1 to 7 (0, 8 and all bits set) give no word
    // and neither flag.
    static const struct {
        unsigned long state;
        const char *word;
        bool running;
        bool stopped;
    } rows[] = {
        {0, nullptr, false, false},
        {SERVICE_STOPPED, "Stop", false, true},
        {SERVICE_START_PENDING, "Running", true, false},
        {SERVICE_STOP_PENDING, "Stop", false, true},
        {SERVICE_RUNNING, "Running", true, false},
        {SERVICE_CONTINUE_PENDING, "Running", true, false},
        {SERVICE_PAUSE_PENDING, "Pause", false, false},
        {SERVICE_PAUSED, "Pause", false, false},
        {8, nullptr, false, false},
        {0xFFFFFFFF, nullptr, false, false},
    };
    for (const auto &row : rows) {
        const win32::ServiceStateInfo info = win32::serviceStateInfo(row.state);
        const std::string label = "state " + std::to_string(row.state);
        EXPECT_ROW(label, (info.word == nullptr) == (row.word == nullptr));
        // strcmp runs only when both words are set; the line above has already required that they
        // are null together.
        EXPECT_ROW(label, !info.word || std::strcmp(info.word, row.word) == 0);
        EXPECT_ROW(label, info.running == row.running);
        EXPECT_ROW(label, info.stopped == row.stopped);
    }
}

// Both handles are closed on every path, and the result is false if either open fails.
bool control(bool start)
{
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    SC_HANDLE service = manager ? OpenServiceW(manager, L"Spooler", SERVICE_START | SERVICE_STOP) : nullptr;
    SERVICE_STATUS status{};
    // ControlService requires a status buffer even though it is not read here.
    const bool ok = service && (start ? StartServiceW(service, 0, nullptr) : ControlService(service, SERVICE_CONTROL_STOP, &status));
    if (service)
        CloseServiceHandle(service);
    if (manager)
        CloseServiceHandle(manager);
    return ok;
}

// Polls up to 100 times at 100 ms, about 10 s in all, stopping early on a failed query. It returns
// the last state seen, so the caller compares that state with wanted.
unsigned long settledState(unsigned long wanted)
{
    win32::ServiceQuery q;
    for (int i = 0; i < 100; ++i) {
        q = win32::queryService(L"Spooler");
        if (q.failedAt != win32::ServiceQuery::Done || q.state == wanted)
            break;
        Sleep(100);
    }
    return q.state;
}

void spoolerFollowsStartAndStop()
{
    const win32::ServiceQuery before = win32::queryService(L"Spooler");
    EXPECT(before.failedAt == win32::ServiceQuery::Done);
    // StartServiceW fails on a service that is already running, so the start is sent only when
    // Spooler is not running.
    if (before.state != SERVICE_RUNNING)
        EXPECT(control(true));
    EXPECT(settledState(SERVICE_RUNNING) == SERVICE_RUNNING);
    EXPECT(win32::serviceStateInfo(win32::queryService(L"Spooler").state).running);

    EXPECT(control(false));
    EXPECT(settledState(SERVICE_STOPPED) == SERVICE_STOPPED);
    const win32::ServiceStateInfo stopped = win32::serviceStateInfo(win32::queryService(L"Spooler").state);
    EXPECT(!stopped.running && stopped.stopped);
}

void missingServiceFailsAtOpen()
{
    // A name expected not to exist: the failure must be reported at the open step, with the
    // system's error code.
    const win32::ServiceQuery q = win32::queryService(L"OrvNoSuchService");
    EXPECT(q.failedAt == win32::ServiceQuery::ServiceNotOpened);
    EXPECT(q.error == ERROR_SERVICE_DOES_NOT_EXIST);
}

check::Register r1("services", "state table", stateTable);
check::Register r2("services", "Spooler follows start and stop", spoolerFollowsStartAndStop);
check::Register r3("services", "a missing service fails at open", missingServiceFailsAtOpen);

} // namespace
