#include "SystemMetrics.h"

#include <QFile>
#include <QList>

bool SystemMetrics::readCpuTimes(CpuTimes *times)
{
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // "cpu  user nice system idle iowait irq softirq steal ..."
    const QByteArray all = file.readAll();
    const QList<QByteArray> f = all.left(all.indexOf('\n')).simplified().split(' ');
    if (f.size() < 9 || f.at(0) != "cpu")
        return false;
    auto n = [&f](int i) { return f.at(i).toULongLong(); };
    times->idle = n(4) + n(5);
    times->user = n(1) + n(2);
    times->kernel = n(3) + n(6) + n(7) + n(8) + times->idle;
    return true;
}

bool SystemMetrics::readMemory(quint64 *totalBytes, quint64 *availableBytes)
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    int found = 0;
    while (!file.atEnd() && found < 2) {
        const QByteArray all = file.readAll();
    const QList<QByteArray> f = all.left(all.indexOf('\n')).simplified().split(' ');
        if (f.size() < 2)
            continue;
        const quint64 bytes = f.at(1).toULongLong() * 1024;
        if (f.at(0) == "MemTotal:") {
            *totalBytes = bytes;
            ++found;
        } else if (f.at(0) == "MemAvailable:") {
            *availableBytes = bytes;
            ++found;
        }
    }
    return found == 2;
}
