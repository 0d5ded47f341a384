#include "ProgramReplacer.h"

// ELF: the class, byte order and version bytes of the identification, and the machine.
QByteArray ProgramReplacer::platformOf(const QByteArray &head)
{
    if (head.size() < 20 || !head.startsWith("\x7f" "ELF"))
        return QByteArray();
    return QByteArrayLiteral("ELF ") + head.mid(4, 3).toHex() + ' ' + head.mid(18, 2).toHex();
}
