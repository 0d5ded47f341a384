#include "ExitSettings.h"

#include "DataManager.h"

#include <QVariant>

void storeSettingsAtExit(DataManager *settings, const QObject *screenRoot)
{
    storeSettingsAtExit(settings, screenRoot ? screenRoot->property("installState").toString() : QString());
}

void storeSettingsAtExit(DataManager *settings, const QString &state)
{
    // Only a completed installation gets the settings file; a folder whose copy failed,
    // was cancelled or never started keeps exactly what it held, and so does every other
    // folder (the one Install was started in above all).
    const QString installPath = settings->getInstallPath();
    if (state == QLatin1String("done") && !installPath.isEmpty())
        settings->writeDataToFile(installPath + QLatin1Char('/'));
}
