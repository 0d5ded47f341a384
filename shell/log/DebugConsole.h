#pragma once

#include <QStringList>

namespace DebugConsole {

// True when the argument is exactly "--debug" (case-sensitive, whole argument).
bool isDebugSwitch(const char *argument);

// Gives the process a console for standard output. On Windows a new console
// window; on Linux nothing is needed when standard output is already a terminal.
void open();

} // namespace DebugConsole
