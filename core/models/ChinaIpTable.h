#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The IPv4 blocks assigned to mainland China: a process-wide, sorted table of
// non-overlapping, inclusive ranges, looked up by bisection.
class ChinaIpTable
{
public:
    struct Range {
        quint32 first;
        quint32 last;
    };
    // Compiled form: first address and number of addresses - 1.
    struct Pair {
        quint32 first;
        quint32 extent;
    };

    // Fills the table from the compiled data (again on every call) and returns its size.
    static int build();
    static int count();
    static Range at(int index);

    // Dotted text to its 32-bit value; not exactly four pieces gives 0, a piece that is
    // not a number counts as 0, pieces are not masked.
    static quint32 ipToInt(const QString &ip);
    static bool contains(quint32 address);

private:
    static const Pair kData[];
    static const int kDataCount;
};
