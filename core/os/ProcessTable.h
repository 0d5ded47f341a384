#pragma once

#include <QList>
#include <QProcess>
#include <QString>

// The running processes as the system reports them. Names are program file names
// without folder ("ORV", "ORV.exe") and are compared exactly: a search for "ORV"
// never matches "xORV" or "ORV2".
class ProcessTable
{
public:
    struct Entry {
        qint64 pid = 0;
        qint64 parentPid = 0;
        QString name;
    };

    static QList<Entry> list();
    static QList<qint64> findByName(const QString &name);

    // Blocks until `pid` has ended or `timeoutMs` has passed (-1: no limit) without
    // spinning: the system wakes the caller when the process ends. True once it is gone.
    static bool waitForExit(qint64 pid, int timeoutMs);

    // Ends `pid` and all its descendants: a polite request first, then a forced end
    // for whatever is still there after `graceMs`. True when none of them is left.
    static bool endTree(qint64 pid, int graceMs);

    // `root` followed by its descendants in `all`, parents before children.
    static QList<qint64> treeOf(qint64 root, const QList<Entry> &all);

    // ".exe" on Windows, empty elsewhere: the client's file names carry it.
    static QString executableSuffix();

    // Keeps a console program started through QProcess from opening a window.
    static void hideWindow(QProcess &process);
};
