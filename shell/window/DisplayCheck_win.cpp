#include "DisplayCheck.h"

namespace DisplayCheck {

// A Windows session always has its desktop.
bool missing()
{
    return false;
}

} // namespace DisplayCheck
