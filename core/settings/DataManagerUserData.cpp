#include "DataManager.h"

#include "CredentialStore.h"
#include "JsonFile.h"
#include "Redaction.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

const QString kPasswordKey = QStringLiteral("userPassword");
const QString kSessionKey = QStringLiteral("session");

} // namespace

QString DataManager::userDataFile(const QString &path) const
{
    return path + QStringLiteral("OrvData.json");
}

bool DataManager::readDataFromFile(QString path)
{
    QJsonDocument doc;
    if (!JsonFile::read(userDataFile(path), QStringLiteral("line:"), &doc, {kPasswordKey, kSessionKey},
                        {userPassword, userInfo.session}))
        return false;
    if (!doc.isObject())
        return true;
    const QJsonObject obj = doc.object();

    isBootUp = obj.value(QStringLiteral("isBootUp")).toBool();
    isMinToTray = obj.value(QStringLiteral("isMinToTray")).toBool();
    isAutoLogin = obj.value(QStringLiteral("isAutoLogin")).toBool();
    userName = obj.value(QStringLiteral("userName")).toString();
    takeOverClearTextSecrets(obj);
    softUseLanguage = obj.value(QStringLiteral("softUseLanguage")).toString();
    installPath = obj.value(QStringLiteral("installPath")).toString();
    isInstallP2p = obj.value(QStringLiteral("isInstallP2p")).toBool();
    isPushPingLog = obj.value(QStringLiteral("isPushPingLog")).toBool();
    isPopupTips = obj.value(QStringLiteral("isPopupTips")).toBool();
    isFeedbackLine = obj.value(QStringLiteral("isFeedbackLine")).toBool();
    vpnModel = obj.value(QStringLiteral("vpnModel")).toInt();
    if (obj.contains(QStringLiteral("isNeedGuidance")))
        isNeedGuidance = obj.value(QStringLiteral("isNeedGuidance")).toBool();
    if (obj.contains(QStringLiteral("isVisitorLogin")))
        isVisitorLogin = obj.value(QStringLiteral("isVisitorLogin")).toBool();
    if (obj.contains(QStringLiteral("articleClosedId")))
        articleClosedId = obj.value(QStringLiteral("articleClosedId")).toString();

    qDebug().noquote() << "[userName]:" + userName;
    qDebug().noquote() << "[userPassword]:" + Redaction::mask(userPassword);
    qDebug().noquote() << "[articleClosedId]:" + articleClosedId;
    return true;
}

// The password and the session live in the credential store. A file from an older
// version may still carry them in clear: such values are moved into the store (the next
// write leaves them out of the file); otherwise the store supplies them.
void DataManager::takeOverClearTextSecrets(const QJsonObject &obj)
{
    struct Secret { const QString &key; QString *field; };
    const Secret secrets[] = {{kPasswordKey, &userPassword}, {kSessionKey, &userInfo.session}};
    for (const Secret &secret : secrets) {
        if (obj.contains(secret.key)) {
            *secret.field = obj.value(secret.key).toString();
            credentials->setValue(secret.key, *secret.field);
        } else {
            *secret.field = credentials->value(secret.key);
        }
    }
}

bool DataManager::writeDataToFile(QString path)
{
    credentials->setValue(kPasswordKey, userPassword);
    credentials->setValue(kSessionKey, userInfo.session);

    QJsonObject obj;
    obj.insert(QStringLiteral("isBootUp"), isBootUp);
    obj.insert(QStringLiteral("isMinToTray"), isMinToTray);
    obj.insert(QStringLiteral("isAutoLogin"), isAutoLogin);
    obj.insert(QStringLiteral("userName"), userName);
    obj.insert(QStringLiteral("softUseLanguage"), softUseLanguage);
    obj.insert(QStringLiteral("installPath"), installPath);
    obj.insert(QStringLiteral("isInstallP2p"), isInstallP2p);
    obj.insert(QStringLiteral("vpnModel"), vpnModel);
    obj.insert(QStringLiteral("isPushPingLog"), isPushPingLog);
    obj.insert(QStringLiteral("isFeedbackLine"), isFeedbackLine);
    obj.insert(QStringLiteral("isPopupTips"), isPopupTips);
    obj.insert(QStringLiteral("isVisitorLogin"), isVisitorLogin);
    obj.insert(QStringLiteral("isNeedGuidance"), isNeedGuidance);
    obj.insert(QStringLiteral("articleClosedId"), articleClosedId);
    qDebug().noquote() << "softUseLanguage:" + softUseLanguage;

    return JsonFile::write(userDataFile(path), QJsonDocument(obj).toJson(),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool DataManager::forgetCredentials()
{
    userPassword.clear();
    userInfo.session.clear();
    const bool password = credentials->setValue(kPasswordKey, QString());
    const bool session = credentials->setValue(kSessionKey, QString());
    return password && session;
}
