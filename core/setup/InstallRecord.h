#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What an installation created, kept as "InstallRecord.json" inside the installation so
// that the uninstaller knows the folder is one and what to take away outside it.
//
// File names inside the installation are kept as the file system's bytes (on Linux a
// name need not be valid UTF-8), relative to the folder with "/" between levels. In the
// file each is percent-encoded (every byte outside A-Z a-z 0-9 - . _ ~ /), which carries
// any byte sequence unchanged; fileName()/nativeName() convert from and to QString
// through the local 8-bit file-name encoding.
class InstallRecord
{
public:
    struct RegistryValue {
        QString path;   // full key path ("HKEY_LOCAL_MACHINE\SOFTWARE\...")
        QString key;
        bool operator==(const RegistryValue &other) const { return path == other.path && key == other.key; }
    };

    QString version;
    QList<QByteArray> files;              // relative native names of the installed files
    QStringList runScripts;               // absolute paths
    QStringList entries;                  // absolute paths of desktop entries and shortcuts
    QString logonTask;                    // empty: none was created
    QList<RegistryValue> registryValues;
    QStringList createdFolders;           // absolute paths of the parent folders Install made

    static QString fileName() { return QStringLiteral("InstallRecord.json"); }
    static QString pathIn(const QString &folder);
    static bool existsIn(const QString &folder);

    // Replaces the record in `folder` atomically. On failure `error` holds the system's reason.
    bool save(const QString &folder, QString *error = nullptr) const;
    // Reads the record of `folder`. Missing members keep their defaults and entries of the
    // wrong type are skipped; false only when there is no readable JSON object.
    bool load(const QString &folder);

    static QByteArray nativeName(const QString &relativePath);
    static QString fileName(const QByteArray &nativeName);

    bool operator==(const InstallRecord &other) const;
};
