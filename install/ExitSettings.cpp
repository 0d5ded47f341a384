#include "ExitSettings.h"

#include "DataManager.h"

#include <QVariant>

void storeSettingsAtExit(DataManager *settings, const QObject *screenRoot)
{
    // A folder whose copy failed or was cut short gets no settings file: nothing there
    // may look like a finished installation.
    const QString state = screenRoot ? screenRoot->property("installState").toString() : QString();
    const bool unfinished = state == QLatin1String("copying") || state == QLatin1String("failed");
    const QString installPath = settings->getInstallPath();
    if (!installPath.isEmpty() && !unfinished)
        settings->writeDataToFile(installPath + QLatin1Char('/'));
    settings->writeDataToFile(QString());
}
