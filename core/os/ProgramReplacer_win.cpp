#include "ProgramReplacer.h"

#include <QtEndian>

// PE: the DOS header names where the "PE\0\0" header lies; the machine follows it.
QByteArray ProgramReplacer::platformOf(const QByteArray &head)
{
    if (head.size() < 0x40 || !head.startsWith("MZ"))
        return QByteArray();
    const quint32 offset = qFromLittleEndian<quint32>(head.constData() + 0x3c);
    if (offset > quint32(head.size() - 6) || head.mid(int(offset), 4) != QByteArray("PE\0\0", 4))
        return QByteArray();
    return QByteArrayLiteral("PE ") + head.mid(int(offset) + 4, 2).toHex();
}
