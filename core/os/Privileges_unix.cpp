#include "Privileges.h"

#include <unistd.h>

bool Privileges::isAdministrator()
{
    return ::geteuid() == 0;
}
