/*
 * Reads processor times and memory from /proc/stat and /proc/meminfo into the shared types.
 */
#include "SystemMetrics.h"

#include <QFile>
#include <QList>

namespace {

// Files under /proc report no size: they are read whole, line by line.
QList<QByteArray> procLines(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
}

} // namespace

bool SystemMetrics::readCpuTimes(CpuTimes *times)
{
    // "cpu  user nice system idle iowait irq softirq steal ..."
    const QList<QByteArray> f = procLines("/proc/stat").value(0).simplified().split(' ');
    // Fields up to steal at index 8 must be present.
    if (f.size() < 9 || f.at(0) != "cpu")
        return false;
    auto n = [&f](int i) { return f.at(i).toULongLong(); };
    // idle is idle plus iowait, and user is user plus nice. kernel is system, irq, softirq and
    // steal plus idle, so kernel includes idle as CpuTimes requires.
    times->idle = n(4) + n(5);
    times->user = n(1) + n(2);
    times->kernel = n(3) + n(6) + n(7) + n(8) + times->idle;
    return true;
}

bool SystemMetrics::readMemory(quint64 *totalBytes, quint64 *availableBytes)
{
    int found = 0;
    for (const QByteArray &line : procLines("/proc/meminfo")) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 2)
            continue;
        // meminfo gives kibibytes, hence the factor of 1024.
        const quint64 bytes = f.at(1).toULongLong() * 1024;
        if (f.at(0) == "MemTotal:") {
            *totalBytes = bytes;
            ++found;
        } else if (f.at(0) == "MemAvailable:") {
            *availableBytes = bytes;
            ++found;
        }
    }
    // Both lines must be seen; if either is missing, the outputs may be partly set but the result
    // is false.
    return found == 2;
}
