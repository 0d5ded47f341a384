/*
 * Builds the process's single settings store and gives plain access to its fields. The constructor
 * takes the update host, the API domain and the test URL from the application config. It then
 * builds the country IP table, reads the user data, common-used line and channel files from the
 * program's folder, fills the language names and works out the screen scale. The accessors copy
 * values in and out without emitting signals, so QML sees a change only when it calls a getter
 * again. externMessageReceived passes messages on as a signal.
 */
#include "DataManager.h"

#include "AppConfig.h"
#include "ChinaIpTable.h"
#include "CredentialStore.h"
#include "SettingsLogCategories.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>

// The object is created on the first call, and every later call returns the same pointer. No lock
// guards the creation, which holds because everything here runs on the GUI thread.
DataManager *DataManager::getInstance()
{
    // Owned by the QML engine once it has received it as its singleton.
    static DataManager *instance = nullptr;
    if (!instance)
        instance = new DataManager();
    return instance;
}

// The credential store is built in the initializer list, so it already exists when the file reads
// below run; those reads may leave the password and session to be looked up in it.
DataManager::DataManager(QObject *parent)
    : QObject(parent)
    , credentials(new CredentialStore(this))
{
    const AppConfig &config = AppConfig::instance();
    // The download URL starts as the configured update host. It stays that way until setUpdateInfo
    // replaces the whole record.
    updateInfo.updateUrl = config.value(AppConfig::UpdateHost);
    domainName = config.value(AppConfig::ApiDomain);
    testUrl = config.value(AppConfig::TestUrl);

    // The country checks of the API client read the table; it is ready with the settings.
    ChinaIpTable::build();
    // The read methods append file names to this prefix without adding a separator. So the folder
    // is turned to forward slashes and given a trailing '/': "C:\App" becomes "C:/App/".
    const QString dataDir = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    readDataFromFile(dataDir);
    readCommonUsedLineFromFile(dataDir);
    readChannelFromFile(dataDir);
    fillLanguageNameList();

    // Computed once: a later move to another screen does not change it.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen() : nullptr;
    // The primary screen is asked for only when the application object is a QGuiApplication. In a
    // process with a plain QCoreApplication the screen stays null and dpiScale stays 1.0.
    // Otherwise the scale is the logical DPI over 96: 144 DPI gives 1.5, and 120 gives 1.25.
    if (screen)
        dpiScale = screen->logicalDotsPerInch() / 96.0;
    qCInfo(lcSettings).noquote() << "放大比例:" << dpiScale;
}

// Articles and handed-out questions are children of the store and go with it.
DataManager::~DataManager() = default;

// These getters and setters only copy a field. A setter emits nothing and writes nothing to a
// file; the write methods must be called to persist a change.
bool DataManager::getIsBootUp() { return isBootUp; }
void DataManager::setIsBootUp(bool value) { isBootUp = value; }
bool DataManager::getIsMinToTray() { return isMinToTray; }
void DataManager::setIsMinToTray(bool value) { isMinToTray = value; }
bool DataManager::getIsAutoLogin() { return isAutoLogin; }
void DataManager::setIsAutoLogin(bool value) { isAutoLogin = value; }
bool DataManager::getIsLoginStatus() { return isLoginStatus; }
void DataManager::setIsLoginStatus(bool value) { isLoginStatus = value; }
bool DataManager::getIsNeedUpdate() { return isNeedUpdate; }
void DataManager::setIsNeedUpdate(bool value) { isNeedUpdate = value; }
bool DataManager::getIsPopupTips() { return isPopupTips; }
void DataManager::setIsPopupTips(bool value) { isPopupTips = value; }
bool DataManager::getIsFeedbackLine() { return isFeedbackLine; }
void DataManager::setIsFeedbackLine(bool value) { isFeedbackLine = value; }
bool DataManager::getIsNeedGuidance() { return isNeedGuidance; }
void DataManager::setIsNeedGuidance(bool value) { isNeedGuidance = value; }
bool DataManager::getIsInstallP2p() { return isInstallP2p; }
void DataManager::setIsInstallP2p(bool value) { isInstallP2p = value; }
bool DataManager::getIsPushPingLog() { return isPushPingLog; }
void DataManager::setIsPushPingLog(bool value) { isPushPingLog = value; }
bool DataManager::getIsVisitorLogin() { return isVisitorLogin; }
void DataManager::setIsVisitorLogin(bool value) { isVisitorLogin = value; }
bool DataManager::getIsVisitorLoginStatus() { return isVisitorLoginStatus; }
void DataManager::setIsVisitorLoginStatus(bool value) { isVisitorLoginStatus = value; }
QString DataManager::getUserName() { return userName; }
void DataManager::setUserName(QString value) { userName = value; }
QString DataManager::getSoftVersion() { return softVersion; }
void DataManager::setSoftVersion(QString value) { softVersion = value; }
QString DataManager::getSoftShowVersion() { return softShowVersion; }
void DataManager::setSoftShowVersion(QString value) { softShowVersion = value; }
QString DataManager::getInstallPath() { return installPath; }
void DataManager::setInstallPath(QString value) { installPath = value; }
int DataManager::getVpnModel() { return vpnModel; }
void DataManager::setVpnModel(int value) { vpnModel = value; }
int DataManager::getSpeedLimit() { return speedLimit; }
void DataManager::setSpeedLimit(int value) { speedLimit = value; }
QString DataManager::getSupportProtocols() { return supportProtocols; }
void DataManager::setSupportProtocols(QString value) { supportProtocols = value; }
QString DataManager::getAppStoreDownloadUrl() { return appStoreDownloadUrl; }
void DataManager::setAppStoreDownloadUrl(QString value) { appStoreDownloadUrl = value; }
QString DataManager::getGooglePlayDownloadUrl() { return googlePlayDownloadUrl; }
void DataManager::setGooglePlayDownloadUrl(QString value) { googlePlayDownloadUrl = value; }
QString DataManager::getPrivacyPolicyUrl() { return privacyPolicyUrl; }
void DataManager::setPrivacyPolicyUrl(QString value) { privacyPolicyUrl = value; }
QString DataManager::getUserAgreementUrl() { return userAgreementUrl; }
void DataManager::setUserAgreementUrl(QString value) { userAgreementUrl = value; }
QString DataManager::getHelpListUrl() { return helpListUrl; }
void DataManager::setHelpListUrl(QString value) { helpListUrl = value; }
QString DataManager::getNoticeListUrl() { return noticeListUrl; }
void DataManager::setNoticeListUrl(QString value) { noticeListUrl = value; }
QString DataManager::getDomainName() { return domainName; }
void DataManager::setDomainName(QString value) { domainName = value; }
int DataManager::getEmailVerificationSwitch() { return emailVerificationSwitch; }
void DataManager::setEmailVerificationSwitch(int value) { emailVerificationSwitch = value; }
int DataManager::getP2pSwitch() { return p2pSwitch; }
void DataManager::setP2pSwitch(int value) { p2pSwitch = value; }
QString DataManager::getTcpVpnPort() { return tcpVpnPort; }
void DataManager::setTcpVpnPort(QString value) { tcpVpnPort = value; }
QString DataManager::getUdpVpnPort() { return udpVpnPort; }
void DataManager::setUdpVpnPort(QString value) { udpVpnPort = value; }
QString DataManager::getWssVpnPort() { return wssVpnPort; }
void DataManager::setWssVpnPort(QString value) { wssVpnPort = value; }
QString DataManager::getDriverVpnPort() { return driverVpnPort; }
void DataManager::setDriverVpnPort(QString value) { driverVpnPort = value; }
QString DataManager::getKcpVpnPort() { return kcpVpnPort; }
void DataManager::setKcpVpnPort(QString value) { kcpVpnPort = value; }
QString DataManager::getOrvVpnPort() { return orvVpnPort; }
void DataManager::setOrvVpnPort(QString value) { orvVpnPort = value; }
QString DataManager::getUserGoogleId() { return userGoogleId; }
QString DataManager::getUserGooglePicture() { return userGooglePicture; }
QString DataManager::getUserNickName() { return userNickName; }
QString DataManager::getZarnVersion() { return zarnVersion; }
QString DataManager::getZarnVersionCode() { return zarnVersionCode; }
bool DataManager::getIsTestMode() { return isTestMode; }
bool DataManager::getIsOnlyUseVisitorMode() { return isOnlyUseVisitorMode; }
double DataManager::getDpiScale() { return dpiScale; }
QString DataManager::getSystemType() { return systemType; }
// Returns the update host from the config until setUpdateInfo is called; after that it returns the
// updateUrl of the record that was given.
QString DataManager::getDownloadUpdateUrl() { return updateInfo.updateUrl; }
QString DataManager::getDownloadUpdateVersion() { return updateInfo.versionShow; }
// Replaces the whole record, updateUrl included. A record with an empty updateUrl therefore clears
// the configured host.
void DataManager::setUpdateInfo(UpdateInfo value) { updateInfo = value; }
QString DataManager::getChannel() { return channel; }
QString DataManager::getTestUrl() { return testUrl; }
QString DataManager::getArticleClosedId() { return articleClosedId; }

// Backs the emptyString property, whose notify signal is languageChanged. A QML binding that
// appends this always-empty text is re-evaluated each time the language changes, and its text is
// otherwise unchanged.
QString DataManager::getEmptyString()
{
    return QStringLiteral("");
}

// Relays the message unchanged as sendExternMessageReceived, to every receiver connected to that
// signal.
void DataManager::externMessageReceived(QString message)
{
    emit sendExternMessageReceived(message);
}
