#pragma once

#include <QStringList>

namespace DebugConsole {

// True when the argument is exactly "--debug" (case-sensitive, whole argument).
bool isDebugSwitch(const char *argument);

// Gives the process a console for standard output. On Windows a new console
// window; on Linux nothing is needed when standard output is already a terminal.
void open();

// Gives a program without a console of its own (a window program) the console of the
// program that started it, when there is one, for standard output and error that were
// not redirected: a command prompt then sees what it prints.
void attachToParent();

// The command line as the system holds it (Windows: UTF-16, whatever the code page), the
// program's name first.
QStringList arguments(int argc, char *argv[]);

} // namespace DebugConsole
