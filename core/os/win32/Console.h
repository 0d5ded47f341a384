#pragma once

namespace win32 {

// Gives the process a console window and points the C runtime's standard output at it.
// False when the process has a console already or none could be made.
bool openConsole();

} // namespace win32
