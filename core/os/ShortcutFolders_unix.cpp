#include "ShortcutFolders.h"

// Menu and autostart entries take the place of shortcuts here.
QString ShortcutFolders::allUsers(Folder)
{
    return QString();
}
