#pragma once

#include <QString>

// The folders shortcuts go into: the account's own, or those every account's desktop and
// Start menu show.
class ShortcutFolders
{
public:
    enum Folder { Desktop, Applications };
    static QString own(Folder folder);
    // Empty where the system has no such folder.
    static QString allUsers(Folder folder);
};
