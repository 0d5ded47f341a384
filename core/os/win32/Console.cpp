#include "Console.h"

#include <windows.h>

#include <cstdio>

namespace win32 {

bool openConsole()
{
    return AllocConsole() && std::freopen("CONOUT$", "w+t", stdout) != nullptr;
}

} // namespace win32
