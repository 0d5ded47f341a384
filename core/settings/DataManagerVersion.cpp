/*
 * Reads and writes the version pair in "VersionInfo.json" and the update details in
 * "UpdateInfo.json", and reads the channel from "Channel.json". The update file takes no folder
 * argument, unlike the others, so its name is used as it stands. Readers return false when the
 * file cannot be read. A document that is not an object leaves the fields unchanged.
 */
#include "DataManager.h"

#include "JsonFile.h"
#include "SettingsLogCategories.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

const QString kUpdateInfoFile = QStringLiteral("UpdateInfo.json");

} // namespace

bool DataManager::readVersionInfoFromFile(QString path)
{
    const QString fileName = path + QStringLiteral("VersionInfo.json");
    // A missing file is logged and reported as false before any read is tried.
    if (!QFile::exists(fileName)) {
        qCDebug(lcSettings) << "版本文件不存在";
        return false;
    }
    qCDebug(lcSettings) << "版本文件存在";
    qCDebug(lcSettings).noquote() << "版本文件路径" + fileName;

    QJsonDocument doc;
    if (!JsonFile::read(fileName, QStringLiteral("readVersionInfoFromFile line:"), &doc))
        return false;
    if (doc.isObject()) {
        qCDebug(lcSettings) << "把json文档转换为json对象";
        const QJsonObject obj = doc.object();
        softVersion = obj.value(QStringLiteral("softVersion")).toString();
        softShowVersion = obj.value(QStringLiteral("softShowVersion")).toString();
        qCDebug(lcSettings).noquote() << "[softVersion]:" + softVersion;
        qCDebug(lcSettings).noquote() << "[softShowVersion]:" + softShowVersion;
    }
    return true;
}

bool DataManager::writeVersionInfoToFile(QString path)
{
    qCDebug(lcSettings) << "writeVersionInfoToFile";
    QJsonObject obj;
    obj.insert(QStringLiteral("softVersion"), softVersion);
    obj.insert(QStringLiteral("softShowVersion"), softShowVersion);
    return JsonFile::write(path + QStringLiteral("VersionInfo.json"), QJsonDocument(obj).toJson());
}

bool DataManager::writeUpdateInfoToFile(UpdateInfo info)
{
    // The details are kept in memory before writing, so they hold even when the write fails.
    updateInfo = info;
    QJsonObject obj;
    obj.insert(QStringLiteral("updateUrl"), info.updateUrl);
    obj.insert(QStringLiteral("version"), info.version);
    obj.insert(QStringLiteral("versionShow"), info.versionShow);
    return JsonFile::write(kUpdateInfoFile, QJsonDocument(obj).toJson());
}

bool DataManager::readUpdateInfoFromFile()
{
    QJsonDocument doc;
    if (!JsonFile::read(kUpdateInfoFile, QStringLiteral("line:"), &doc))
        return false;
    if (doc.isObject()) {
        const QJsonObject obj = doc.object();
        updateInfo.updateUrl = obj.value(QStringLiteral("updateUrl")).toString();
        updateInfo.version = obj.value(QStringLiteral("version")).toString();
        updateInfo.versionShow = obj.value(QStringLiteral("versionShow")).toString();
    }
    return true;
}

bool DataManager::readChannelFromFile(QString path)
{
    QJsonDocument doc;
    // Always true: the channel keeps its value when the file is missing or not an object.
    if (JsonFile::read(path + QStringLiteral("Channel.json"), QStringLiteral("line:"), &doc) && doc.isObject())
        channel = doc.object().value(QStringLiteral("channel")).toString();
    return true;
}
