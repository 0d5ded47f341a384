/*
 * Recognises the exact "--debug" switch among the program's arguments.
 */
#include "DebugConsole.h"

#include <cstring>

namespace DebugConsole {

bool isDebugSwitch(const char *argument)
{
    return argument && std::strcmp(argument, "--debug") == 0;
}

} // namespace DebugConsole
