#include "Privileges.h"

// The programs' manifests request administrator rights; they never run without them.
bool Privileges::isAdministrator()
{
    return true;
}
