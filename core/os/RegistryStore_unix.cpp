/*
 * Maps registry key paths onto groups of one INI file; openKey creates the file's folder before
 * opening it.
 */
#include "RegistryStore.h"

#include "AppConfig.h"

#include <QDir>
#include <QFileInfo>

QString RegistryStore::storeFile()
{
    return AppConfig::instance().systemPath(QStringLiteral("/var/lib/orvvpn/registry.ini"));
}

std::unique_ptr<QSettings> RegistryStore::openKey(const QString &keyPath)
{
    const QString file = storeFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    // Registry paths use "\" between keys; groups use "/".
    QString group = keyPath;
    // HKEY_LOCAL_MACHINE\SOFTWARE becomes the group HKEY_LOCAL_MACHINE/SOFTWARE, nested one level
    // per key.
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    settings->beginGroup(group);
    return settings;
}
