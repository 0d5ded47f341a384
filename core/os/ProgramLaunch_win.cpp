/*
 * Starts the program with CreateProcessW in the given folder and waits once on its handle for up
 * to watchMs. If the program ended within that time, its exit code decides the Outcome.
 */
#include "ProgramLaunch.h"

#include <QDir>

#include <string>

#include <windows.h>

ProgramLaunch::Outcome ProgramLaunch::startAndWatch(const QString &program, const QString &folder, int watchMs,
                                                    QString *detail)
{
    const std::wstring application = QDir::toNativeSeparators(program).toStdWString();
    const std::wstring directory = QDir::toNativeSeparators(folder).toStdWString();
    // The quotes keep a path with spaces as one argument; CreateProcessW may write into this
    // buffer, so it is not const.
    std::wstring commandLine = L"\"" + application + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // No handles inherited; a process group of its own, so a console's Ctrl+C for this
    // program does not reach it.
    if (!CreateProcessW(application.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP,
                        nullptr, directory.c_str(), &startup, &info)) {
        *detail = QStringLiteral("system error %1").arg(GetLastError());
        return NotStarted;
    }
    CloseHandle(info.hThread);
    Outcome outcome = Running;
    // A watchMs of -1 becomes INFINITE, which waits until the program ends.
    if (WaitForSingleObject(info.hProcess, DWORD(watchMs)) == WAIT_OBJECT_0) {
        // Starting at 1 makes an unreadable exit code count as EndedBadly.
        DWORD code = 1;
        GetExitCodeProcess(info.hProcess, &code);
        outcome = code == 0 ? EndedWell : EndedBadly;
        if (code != 0)
            *detail = QStringLiteral("exit code %1").arg(code);
    }
    CloseHandle(info.hProcess);
    return outcome;
}
