#include "DebugConsole.h"

namespace DebugConsole {

// A program started from a terminal already writes there; one started from a
// desktop entry has no terminal to attach to, so there is nothing to do.
void open() {}

} // namespace DebugConsole
