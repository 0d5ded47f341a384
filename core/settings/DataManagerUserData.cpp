/*
 * Loads and saves the user's preferences in "OrvData.json" and keeps the password and session
 * apart from the other fields. secrets() pairs each secret's key with pointers to its value and
 * its known flag. lookUpSecret fills an unknown value from the credential store on first use.
 * holdSecretLookups defers those lookups until releaseSecretLookups, which prefetches the keys
 * still unknown. writeDataToFile offers each secret to the store before writing, and
 * forgetCredentials clears both secrets in memory and in the store.
 */
#include "DataManager.h"

#include "CredentialStore.h"
#include "JsonFile.h"
#include "Redaction.h"
#include "SettingsLogCategories.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

// The password and the session live in the system's credential store where one can be
// reached, and in "OrvData.json" (readable by its owner only) where none can. A file may
// carry them in clear (an older version's, or one written without a store): its values
// are then in force for the run, and the next write moves them into the store. Reading
// never writes to the store.

QString DataManager::userDataFile(const QString &path) const
{
    return path + QStringLiteral("OrvData.json");
}

QVector<DataManager::Secret> DataManager::secrets()
{
    // The order matters: getUserPassword takes entry 0 and getUserInfo entry 1. The pointers refer
    // to this object's members.
    return {{QStringLiteral("userPassword"), &userPassword, &passwordKnown},
            {QStringLiteral("session"), &userInfo.session, &sessionKnown}};
}

bool DataManager::readDataFromFile(QString path)
{
    QJsonDocument doc;
    // False only when the read fails. A document that is not an object leaves every field as it
    // was and still counts as read.
    if (!JsonFile::read(userDataFile(path), QStringLiteral("line:"), &doc, {}, {userPassword, userInfo.session}))
        return false;
    if (!doc.isObject())
        return true;
    const QJsonObject obj = doc.object();

    // A key missing from the file resets its field to false, empty or 0. Only the three keys
    // checked with contains below keep their current value.
    isBootUp = obj.value(QStringLiteral("isBootUp")).toBool();
    isMinToTray = obj.value(QStringLiteral("isMinToTray")).toBool();
    isAutoLogin = obj.value(QStringLiteral("isAutoLogin")).toBool();
    userName = obj.value(QStringLiteral("userName")).toString();
    takeSecretsFromFile(obj);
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

    qCDebug(lcSettings).noquote() << "[userName]:" + userName;
    qCDebug(lcSettings).noquote() << "[userPassword]:" + Redaction::mask(userPassword);
    qCDebug(lcSettings).noquote() << "[articleClosedId]:" + articleClosedId;
    return true;
}

// A secret the file does not carry is left to the store, asked when it is needed.
void DataManager::takeSecretsFromFile(const QJsonObject &obj)
{
    // An empty value counts as unknown, so the store is asked for it later.
    for (const Secret &secret : secrets()) {
        *secret.value = obj.value(secret.key).toString();
        *secret.known = !secret.value->isEmpty();
    }
}

void DataManager::lookUpSecret(const Secret &secret, bool evenWhenHeld)
{
    // After one lookup the secret counts as known even if the store returned nothing, so the store
    // is asked at most once until the file or a setter resets the flag.
    if (*secret.known || (secretLookupsHeld && !evenWhenHeld))
        return;
    *secret.value = credentials->value(secret.key);
    *secret.known = true;
}

void DataManager::holdSecretLookups()
{
    secretLookupsHeld = true;
}

void DataManager::releaseSecretLookups()
{
    secretLookupsHeld = false;
    QStringList unknown;
    for (const Secret &secret : secrets()) {
        if (!*secret.known)
            unknown << secret.key;
    }
    credentials->prefetch(unknown);
}

QString DataManager::getUserPassword()
{
    lookUpSecret(secrets().at(0));
    return userPassword;
}

void DataManager::setUserPassword(QString value)
{
    userPassword = value;
    // Marking it known means a later get never replaces this value with the store's.
    passwordKnown = true;
}

UserInfo DataManager::getUserInfo()
{
    lookUpSecret(secrets().at(1));
    return userInfo;
}

void DataManager::setUserInfo(UserInfo value)
{
    userInfo = value;
    sessionKnown = true;
}

bool DataManager::writeDataToFile(QString path)
{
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
    // A secret the store cannot take stays in the file.
    for (const Secret &secret : secrets()) {
        // The lookup runs even while lookups are held. Without it, a secret never fetched would be
        // written as empty and clear the store's copy.
        lookUpSecret(secret, true);
        // The file carries a secret only when the store refuses it and the value is not empty.
        if (!credentials->setValue(secret.key, *secret.value) && !secret.value->isEmpty())
            obj.insert(secret.key, *secret.value);
    }
    qCDebug(lcSettings).noquote() << "softUseLanguage:" + softUseLanguage;

    // Owner read and write only, since the file may hold secrets in clear.
    return JsonFile::write(userDataFile(path), QJsonDocument(obj).toJson(),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool DataManager::forgetCredentials()
{
    bool removed = true;
    for (const Secret &secret : secrets()) {
        secret.value->clear();
        *secret.known = true;
        // The call comes before "&& removed" so every key is cleared even after a failure. Known
        // stays true so a later get does not fetch a stale stored value.
        removed = credentials->setValue(secret.key, QString()) && removed;
    }
    return removed;
}
