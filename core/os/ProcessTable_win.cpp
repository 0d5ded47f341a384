#include "ProcessTable.h"

#include "Processes.h"

#include <windows.h>

QList<ProcessTable::Entry> ProcessTable::list()
{
    QList<Entry> entries;
    for (const win32::ProcessEntry &p : win32::listProcesses()) {
        Entry entry;
        entry.pid = p.pid;
        entry.parentPid = p.parentPid;
        entry.name = QString::fromStdWString(p.name);
        entries.append(entry);
    }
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
    return win32::waitForExit(static_cast<unsigned long>(pid), timeoutMs);
}

bool ProcessTable::endTree(qint64 pid, int graceMs)
{
    Q_UNUSED(graceMs);
    // Windows programs get no polite request here: the image is ended at once, as the
    // task tool's forced tree end does.
    bool allGone = true;
    for (qint64 p : ProcessTable::treeOf(pid, list()))
        allGone = win32::terminateProcess(static_cast<unsigned long>(p), 5000) && allGone;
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
