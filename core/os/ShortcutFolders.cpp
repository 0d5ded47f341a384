/*
 * Gives the account's own shortcut folder from Qt's writable locations: the desktop for Desktop,
 * otherwise the applications folder, with the path cleaned.
 */
#include "ShortcutFolders.h"

#include <QDir>
#include <QStandardPaths>

QString ShortcutFolders::own(Folder folder)
{
    return QDir::cleanPath(QStandardPaths::writableLocation(folder == Desktop ? QStandardPaths::DesktopLocation
                                                                              : QStandardPaths::ApplicationsLocation));
}
