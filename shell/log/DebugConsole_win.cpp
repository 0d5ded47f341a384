#include "DebugConsole.h"

#include <windows.h>

#include <cstdio>

namespace DebugConsole {

void open()
{
    if (AllocConsole())
        std::freopen("CONOUT$", "w+t", stdout);
}

} // namespace DebugConsole
