#include "ProcessTable.h"

#include <windows.h>
#include <tlhelp32.h>

QList<ProcessTable::Entry> ProcessTable::list()
{
    QList<Entry> entries;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return entries;
    PROCESSENTRY32W pe;
    pe.dwSize = sizeof(pe);
    for (BOOL more = Process32FirstW(snapshot, &pe); more; more = Process32NextW(snapshot, &pe)) {
        Entry entry;
        entry.pid = pe.th32ProcessID;
        entry.parentPid = pe.th32ParentProcessID;
        entry.name = QString::fromWCharArray(pe.szExeFile);
        entries.append(entry);
    }
    CloseHandle(snapshot);
    return entries;
}

QList<qint64> ProcessTable::findByName(const QString &name)
{
    QList<qint64> pids;
    if (name.isEmpty())
        return pids;
    // Image names are case-insensitive on this system.
    for (const Entry &e : list()) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            pids.append(e.pid);
    }
    return pids;
}

bool ProcessTable::waitForExit(qint64 pid, int timeoutMs)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no such process
    const DWORD rc = WaitForSingleObject(process, timeoutMs < 0 ? INFINITE : DWORD(timeoutMs));
    CloseHandle(process);
    return rc == WAIT_OBJECT_0;
}

bool ProcessTable::endTree(qint64 pid, int graceMs)
{
    Q_UNUSED(graceMs);
    // Windows programs get no polite request here: the image is ended at once, as the
    // task tool's forced tree end does.
    bool allGone = true;
    for (qint64 p : ProcessTable::treeOf(pid, list())) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(p));
        if (!process)
            continue;
        TerminateProcess(process, 1);
        allGone = WaitForSingleObject(process, 5000) == WAIT_OBJECT_0 && allGone;
        CloseHandle(process);
    }
    return allGone;
}

QString ProcessTable::executableSuffix()
{
    return QStringLiteral(".exe");
}

void ProcessTable::hideWindow(QProcess &process)
{
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
        args->flags |= CREATE_NO_WINDOW;
    });
}
