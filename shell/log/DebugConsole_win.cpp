/*
 * Windows side of the debug console: opening and attaching are handed to win32 helpers, and
 * arguments are read from the wide command line.
 */
#include "DebugConsole.h"

#include "Console.h"

#include <windows.h>
#include <shellapi.h>

namespace DebugConsole {

void open()
{
    win32::openConsole();
}

void attachToParent()
{
    win32::attachParentConsole();
}

QStringList arguments(int argc, char *argv[])
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    QStringList list;
    int count = 0;
    // A failed split yields null, which leaves the list empty.
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i)
        list << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return list;
}

} // namespace DebugConsole
