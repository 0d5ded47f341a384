#include "ProcessTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QByteArray readProcFile(qint64 pid, const char *what)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(what)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// State letter, parent and the kernel's command name (the program's file name cut to
// 15 bytes) from /proc/<pid>/stat; the command may hold spaces and parentheses, so the
// other fields are read after its last ")".
bool readStat(qint64 pid, char *state, qint64 *parent, QByteArray *command = nullptr)
{
    const QByteArray stat = readProcFile(pid, "stat");
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    if (command)
        *command = stat.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields.at(0).isEmpty())
        return false;
    *state = fields.at(0).at(0);
    *parent = fields.at(1).toLongLong();
    return true;
}

// The program's file name: from the executable link when it may be read, else from
// the first argument, else the kernel's (shortened) command name.
QString programName(qint64 pid)
{
    QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    const QByteArray cmdline = readProcFile(pid, "cmdline");
    const QByteArray first = cmdline.left(cmdline.indexOf('\0'));
    if (!first.isEmpty())
        return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    return QString::fromLocal8Bit(readProcFile(pid, "comm")).trimmed();
}

bool isGone(qint64 pid)
{
    char state = 0;
    qint64 parent = 0;
    return !readStat(pid, &state, &parent) || state == 'Z' || state == 'X';
}

int openPidFd(qint64 pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    Q_UNUSED(pid);
    errno = ENOSYS;
    return -1;
#endif
}

QList<qint64> livePids()
{
    QList<qint64> pids;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &dirName : names) {
        bool ok = false;
        const qint64 pid = dirName.toLongLong(&ok);
        if (ok)
            pids.append(pid);
    }
    return pids;
}

} // namespace

QList<ProcessTable::Entry> ProcessTable::list()
{
    QList<Entry> entries;
    for (qint64 pid : livePids()) {
        char state = 0;
        Entry entry;
        if (!readStat(pid, &state, &entry.parentPid) || state == 'Z' || state == 'X')
            continue;
        entry.pid = pid;
        entry.name = programName(pid);
        entries.append(entry);
    }
    return entries;
}

QList<qint64> ProcessTable::findByName(const QString &name)
{
    QList<qint64> pids;
    if (name.isEmpty())
        return pids;
    // The kernel's short name rules out nearly every process with one read; only the
    // candidates have their program file looked up.
    const QByteArray shortName = name.toLocal8Bit().left(15);
    for (qint64 pid : livePids()) {
        char state = 0;
        qint64 parent = 0;
        QByteArray command;
        if (readStat(pid, &state, &parent, &command) && state != 'Z' && state != 'X'
            && command == shortName && programName(pid) == name)
            pids.append(pid);
    }
    return pids;
}

bool ProcessTable::waitForExit(qint64 pid, int timeoutMs)
{
    const int fd = openPidFd(pid);
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, timeoutMs);
        } while (rc < 0 && errno == EINTR);
        ::close(fd);
        return rc > 0 || isGone(pid);
    }
    if (errno == ESRCH)
        return true;
    // Kernels without process descriptors: look again at a modest pace.
    QElapsedTimer timer;
    timer.start();
    while (!isGone(pid)) {
        if (timeoutMs >= 0 && timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool ProcessTable::endTree(qint64 pid, int graceMs)
{
    // The whole tree is collected first: children whose parent is gone move to
    // another parent and could no longer be found from it.
    const QList<qint64> tree = ProcessTable::treeOf(pid, list());
    for (qint64 p : tree)
        ::kill(static_cast<pid_t>(p), SIGTERM);

    QElapsedTimer timer;
    timer.start();
    bool allGone = true;
    for (qint64 p : tree) {
        const int left = qMax<qint64>(0, graceMs - timer.elapsed());
        if (!waitForExit(p, static_cast<int>(left))) {
            ::kill(static_cast<pid_t>(p), SIGKILL);
            allGone = waitForExit(p, 1000) && allGone;
        }
    }
    return allGone;
}

QString ProcessTable::executableSuffix()
{
    return QString();
}

void ProcessTable::hideWindow(QProcess &process)
{
    Q_UNUSED(process);
}
