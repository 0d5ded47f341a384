#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Registry keys addressed by their full path ("HKEY_LOCAL_MACHINE\SOFTWARE\...").
// On Windows the system registry; elsewhere one INI file under the system root's state
// folder, in which every key path is a group, with the same meaning of values and of
// the empty key (the whole key).
class RegistryStore
{
public:
    // A settings object positioned on `keyPath`; it commits when destroyed.
    static std::unique_ptr<QSettings> openKey(const QString &keyPath);

    // The file that stands in for the registry; empty on Windows.
    static QString storeFile();
};
