#include "DebugConsole.h"

namespace DebugConsole {

// A program started from a terminal already writes there; one started from a
// desktop entry has no terminal to attach to, so there is nothing to do.
void open() {}

void attachToParent() {}

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace DebugConsole
