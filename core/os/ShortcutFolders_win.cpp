/*
 * Looks up the shared public desktop or the common Start menu programs folder with the shell's
 * known-folder lookup, and cleans the path to forward slashes.
 */
#include "ShortcutFolders.h"

#include <QDir>

#include <windows.h>
#include <shlobj.h>

QString ShortcutFolders::allUsers(Folder folder)
{
    PWSTR path = nullptr;
    QString result;
    if (SUCCEEDED(SHGetKnownFolderPath(folder == Desktop ? FOLDERID_PublicDesktop : FOLDERID_CommonPrograms, 0,
                                       nullptr, &path)))
        result = QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(path)));
    // Freed whether or not the lookup succeeded; CoTaskMemFree accepts null.
    CoTaskMemFree(path);
    return result;
}
