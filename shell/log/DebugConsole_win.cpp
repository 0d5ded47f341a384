#include "DebugConsole.h"

#include "Console.h"

namespace DebugConsole {

void open()
{
    win32::openConsole();
}

} // namespace DebugConsole
