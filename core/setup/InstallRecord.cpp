/*
 * Saves and loads the installation record as one JSON object, turning each native file name into
 * percent-encoded ASCII so any byte sequence survives, and back again on load. save writes through
 * QSaveFile and then widens the file's mode, while load parses first and only then resets and
 * fills the record. operator== compares every member, so a reloaded record can be checked against
 * the one saved.
 */
#include "InstallRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QJsonArray textArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// Items that are not strings are dropped, and a value that is not an array gives an empty list.
QStringList texts(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isString())
            list << item.toString();
    }
    return list;
}

} // namespace

QString InstallRecord::pathIn(const QString &folder)
{
    return QDir(folder).filePath(fileName());
}

bool InstallRecord::existsIn(const QString &folder)
{
    return QFileInfo(pathIn(folder)).isFile();
}

QByteArray InstallRecord::nativeName(const QString &relativePath)
{
    return QFile::encodeName(relativePath);
}

QString InstallRecord::fileName(const QByteArray &nativeName)
{
    return QFile::decodeName(nativeName);
}

bool InstallRecord::save(const QString &folder, QString *error) const
{
    QJsonArray fileList;
    // Percent-encoding every byte except unreserved ones and "/" yields pure ASCII, so fromLatin1
    // loses nothing: the bytes "a b/c" become "a%20b/c".
    for (const QByteArray &name : files)
        fileList.append(QString::fromLatin1(name.toPercentEncoding("/")));
    QJsonArray registry;
    for (const RegistryValue &value : registryValues)
        registry.append(QJsonObject{{QStringLiteral("path"), value.path}, {QStringLiteral("key"), value.key}});
    const QJsonObject root{
        {QStringLiteral("version"), version},
        {QStringLiteral("files"), fileList},
        {QStringLiteral("runScripts"), textArray(runScripts)},
        {QStringLiteral("entries"), textArray(entries)},
        {QStringLiteral("logonTask"), logonTask},
        {QStringLiteral("registryValues"), registry},
        {QStringLiteral("createdFolders"), textArray(createdFolders)},
    };
    const QByteArray content = QJsonDocument(root).toJson();
    QSaveFile file(pathIn(folder));
    // QSaveFile only replaces the file on commit, so a failed open, short write or failed commit
    // leaves any earlier record unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Readable by everyone, whatever the umask: the uninstaller of any account reads it.
    if (!QFile::setPermissions(pathIn(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
        if (error)
            *error = QStringLiteral("cannot set the mode of %1").arg(pathIn(folder));
        return false;
    }
    return true;
}

bool InstallRecord::load(const QString &folder)
{
    QFile file(pathIn(folder));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Unparsable content gives a null document, which is not an object, so a corrupt file returns
    // false before this record is touched.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    *this = InstallRecord();
    version = root.value(QStringLiteral("version")).toString();
    for (const QString &name : texts(root.value(QStringLiteral("files"))))
        files << QByteArray::fromPercentEncoding(name.toLatin1());
    runScripts = texts(root.value(QStringLiteral("runScripts")));
    entries = texts(root.value(QStringLiteral("entries")));
    logonTask = root.value(QStringLiteral("logonTask")).toString();
    createdFolders = texts(root.value(QStringLiteral("createdFolders")));
    for (const QJsonValue &item : root.value(QStringLiteral("registryValues")).toArray()) {
        const QJsonObject value = item.toObject();
        // A registry value missing either member, or holding a non-string one, is skipped rather
        // than kept half empty.
        if (value.value(QStringLiteral("path")).isString() && value.value(QStringLiteral("key")).isString())
            registryValues << RegistryValue{value.value(QStringLiteral("path")).toString(),
                                            value.value(QStringLiteral("key")).toString()};
    }
    return true;
}

bool InstallRecord::operator==(const InstallRecord &other) const
{
    return version == other.version && files == other.files && runScripts == other.runScripts
        && entries == other.entries && logonTask == other.logonTask && registryValues == other.registryValues
        && createdFolders == other.createdFolders;
}
