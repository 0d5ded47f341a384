#include "ExitSettings.h"

#include "DataManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariant>

void storeSettingsAtExit(DataManager *settings, const QObject *screenRoot)
{
    // A folder whose copy failed, was stopped or was cut short gets no settings file:
    // nothing there may look like a finished installation.
    const QString state = screenRoot ? screenRoot->property("installState").toString() : QString();
    const bool unfinished = !state.isEmpty() && state != QLatin1String("idle") && state != QLatin1String("done");
    const QString installPath = settings->getInstallPath();
    if (!installPath.isEmpty() && !unfinished)
        settings->writeDataToFile(installPath + QLatin1Char('/'));
    // Started from the distribution folder, the working folder is the distribution: its
    // files stay as shipped.
    const QString working = QFileInfo(QDir::currentPath()).canonicalFilePath();
    if (working != QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath())
        settings->writeDataToFile(QString());
}
