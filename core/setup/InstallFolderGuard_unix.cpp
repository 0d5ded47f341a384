#include "InstallFolderGuard.h"

// The rules above are this system's.
InstallFolderGuard::PlatformRefusal InstallFolderGuard::platformRefusal(const QString &)
{
    return PlatformRefusal();
}
