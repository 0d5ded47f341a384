#include "ExitSettings.h"

#include "DataManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariant>

void storeSettingsAtExit(DataManager *settings, const QObject *screenRoot)
{
    storeSettingsAtExit(settings, screenRoot ? screenRoot->property("installState").toString() : QString());
}

void storeSettingsAtExit(DataManager *settings, const QString &state)
{
    // A folder whose copy failed, was cancelled or was cut short gets no settings file:
    // it keeps exactly what it held.
    const bool unfinished = state == QLatin1String("copying") || state == QLatin1String("failed")
        || state == QLatin1String("cancelled");
    const QString installPath = settings->getInstallPath();
    if (!installPath.isEmpty() && !unfinished)
        settings->writeDataToFile(installPath + QLatin1Char('/'));
    // Started from the distribution folder, the working folder is the distribution: its
    // files stay as shipped.
    const QString working = QFileInfo(QDir::currentPath()).canonicalFilePath();
    if (working != QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath())
        settings->writeDataToFile(QString());
}
