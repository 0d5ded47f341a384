/*
 * Sums and paths are computed from the flat entry vector, where each entry names its parent by
 * index and entry 0 is the scanned folder.
 */
#include "DirectoryScan.h"

#include <algorithm>

qint64 DirectoryScan::bytes() const
{
    qint64 sum = 0;
    for (const Entry &entry : m_entries) {
        if (entry.kind == File)
            sum += entry.size;
    }
    return sum;
}

qint64 DirectoryScan::blockBytes(qint64 blockSize) const
{
    // A block size below 1 counts as 1, so the division never divides by zero; with block 4096, a
    // 5000-byte file counts (5000+4095)/4096*4096 = 8192.
    const qint64 block = std::max<qint64>(blockSize, 1);
    qint64 sum = 0;
    for (const Entry &entry : m_entries) {
        if (entry.kind == Folder)
            sum += block;
        else if (entry.kind == File)
            sum += (entry.size + block - 1) / block * block;
    }
    return sum;
}

QByteArray DirectoryScan::relativePath(int index) const
{
    QByteArray path;
    // Climbs the parent indices and prepends each name, stopping before entry 0, so index 0 gives
    // an empty path.
    for (int at = index; at > 0; at = m_entries.at(size_t(at)).parent)
        path = path.isEmpty() ? m_entries.at(size_t(at)).name : m_entries.at(size_t(at)).name + '/' + path;
    return path;
}
