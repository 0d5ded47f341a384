#include "AccountHomes.h"

#include "FolderRule.h"

#include <QDir>

QStringList AccountHomes::systemHomes()
{
    // The system's list of profiles, not a folder listing: profiles may lie elsewhere.
    QStringList homes;
    for (const std::wstring &folder : win32::profileFolders())
        homes << QDir::fromNativeSeparators(QString::fromStdWString(folder));
    return homes;
}

QString AccountHomes::ownHome()
{
    return QDir::homePath();
}

QString AccountHomes::systemAccountName(uint uid)
{
    Q_UNUSED(uid);
    return QString();
}
