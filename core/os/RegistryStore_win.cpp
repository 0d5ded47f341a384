/*
 * Settings live in the registry here: there is no store file, and keys open in native format.
 */
#include "RegistryStore.h"

QString RegistryStore::storeFile()
{
    return QString();
}

std::unique_ptr<QSettings> RegistryStore::openKey(const QString &keyPath)
{
    return std::make_unique<QSettings>(keyPath, QSettings::NativeFormat);
}
