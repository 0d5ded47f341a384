/*
 * Connects the C runtime's standard output and error to a console, either a new one of the
 * process's own or the parent's.
 */
#include "Console.h"

#include <windows.h>

#include <cstdio>

namespace win32 {

bool openConsole()
{
    return AllocConsole() && std::freopen("CONOUT$", "w+t", stdout) != nullptr;
}

void attachParentConsole()
{
    const auto leadsSomewhere = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
    };
    const bool out = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool err = leadsSomewhere(STD_ERROR_HANDLE);
    // Nothing is attached when both already lead somewhere, so redirected output stays redirected;
    // only the handle leading nowhere is reopened on CONOUT$.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace win32
