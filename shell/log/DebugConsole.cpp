#include "DebugConsole.h"

#include <cstring>

namespace DebugConsole {

bool hasDebugSwitch(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--debug") == 0)
            return true;
    }
    return false;
}

} // namespace DebugConsole
