#pragma once

namespace win32 {

// Gives the process a console window and points the C runtime's standard output at it.
// False when the process has a console already or none could be made.
bool openConsole();

// Attaches to the console of the parent process, if it has one, and points the C
// runtime's standard output and error there unless they already lead somewhere (a file
// or pipe the parent passed).
void attachParentConsole();

} // namespace win32
