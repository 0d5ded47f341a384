#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "BuryingPoint.h"
#include "CommonUsedArea.h"
#include "LineFeedbackQuestion.h"
#include "UpdateInfo.h"
#include "UserInfo.h"

class CredentialStore;
class QJsonObject;

// The process-wide store of settings and session state. QML reaches it as the singleton
// of "ORV.DataManager" 1.0; the API client reads and fills it through getInstance().
// Everything here runs on the GUI thread only.
//
// The implementation is split by concern: DataManager.cpp (construction, accessors),
// DataManagerUserData.cpp ("OrvData.json" and the secrets), DataManagerLanguage.cpp,
// DataManagerVersion.cpp (version, update-info and channel files), DataManagerRuntime.cpp
// (common-used lines, usage events, closed notices, login payloads) and
// DataManagerContent.cpp (notice articles and feedback questions).
class DataManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString emptyString READ getEmptyString NOTIFY languageChanged)

public:
    static DataManager *getInstance();
    ~DataManager() override;

    // Plain accessors: getters copy, setters store and do nothing else.
    Q_INVOKABLE bool getIsBootUp();
    Q_INVOKABLE void setIsBootUp(bool value);
    Q_INVOKABLE bool getIsMinToTray();
    Q_INVOKABLE void setIsMinToTray(bool value);
    Q_INVOKABLE bool getIsAutoLogin();
    Q_INVOKABLE void setIsAutoLogin(bool value);
    Q_INVOKABLE bool getIsLoginStatus();
    Q_INVOKABLE void setIsLoginStatus(bool value);
    Q_INVOKABLE bool getIsNeedUpdate();
    Q_INVOKABLE void setIsNeedUpdate(bool value);
    Q_INVOKABLE bool getIsPopupTips();
    Q_INVOKABLE void setIsPopupTips(bool value);
    Q_INVOKABLE bool getIsFeedbackLine();
    Q_INVOKABLE void setIsFeedbackLine(bool value);
    Q_INVOKABLE bool getIsNeedGuidance();
    Q_INVOKABLE void setIsNeedGuidance(bool value);
    Q_INVOKABLE bool getIsInstallP2p();
    Q_INVOKABLE void setIsInstallP2p(bool value);
    Q_INVOKABLE bool getIsPushPingLog();
    Q_INVOKABLE void setIsPushPingLog(bool value);
    Q_INVOKABLE bool getIsVisitorLogin();
    Q_INVOKABLE void setIsVisitorLogin(bool value);
    Q_INVOKABLE bool getIsVisitorLoginStatus();
    void setIsVisitorLoginStatus(bool value);
    Q_INVOKABLE QString getUserName();
    Q_INVOKABLE void setUserName(QString value);
    Q_INVOKABLE QString getUserPassword();
    Q_INVOKABLE void setUserPassword(QString value);
    Q_INVOKABLE QString getSoftVersion();
    Q_INVOKABLE void setSoftVersion(QString value);
    Q_INVOKABLE QString getSoftShowVersion();
    Q_INVOKABLE void setSoftShowVersion(QString value);
    QString getInstallPath();
    Q_INVOKABLE void setInstallPath(QString value);
    Q_INVOKABLE int getVpnModel();
    Q_INVOKABLE void setVpnModel(int value);
    Q_INVOKABLE int getSpeedLimit();
    Q_INVOKABLE void setSpeedLimit(int value);
    Q_INVOKABLE QString getSupportProtocols();
    Q_INVOKABLE void setSupportProtocols(QString value);
    Q_INVOKABLE QString getAppStoreDownloadUrl();
    Q_INVOKABLE void setAppStoreDownloadUrl(QString value);
    Q_INVOKABLE QString getGooglePlayDownloadUrl();
    Q_INVOKABLE void setGooglePlayDownloadUrl(QString value);
    Q_INVOKABLE QString getPrivacyPolicyUrl();
    void setPrivacyPolicyUrl(QString value);
    Q_INVOKABLE QString getUserAgreementUrl();
    void setUserAgreementUrl(QString value);
    Q_INVOKABLE QString getHelpListUrl();
    void setHelpListUrl(QString value);
    Q_INVOKABLE QString getNoticeListUrl();
    void setNoticeListUrl(QString value);
    Q_INVOKABLE QString getDomainName();
    void setDomainName(QString value);
    Q_INVOKABLE int getEmailVerificationSwitch();
    void setEmailVerificationSwitch(int value);
    Q_INVOKABLE int getP2pSwitch();
    void setP2pSwitch(int value);
    Q_INVOKABLE QString getTcpVpnPort();
    void setTcpVpnPort(QString value);
    Q_INVOKABLE QString getUdpVpnPort();
    void setUdpVpnPort(QString value);
    Q_INVOKABLE QString getWssVpnPort();
    void setWssVpnPort(QString value);
    Q_INVOKABLE QString getDriverVpnPort();
    void setDriverVpnPort(QString value);
    Q_INVOKABLE QString getKcpVpnPort();
    void setKcpVpnPort(QString value);
    Q_INVOKABLE QString getOrvVpnPort();
    void setOrvVpnPort(QString value);
    Q_INVOKABLE QString getUserGoogleId();
    Q_INVOKABLE QString getUserGooglePicture();
    Q_INVOKABLE QString getUserNickName();
    Q_INVOKABLE QString getZarnVersion();
    Q_INVOKABLE QString getZarnVersionCode();
    Q_INVOKABLE bool getIsTestMode();
    Q_INVOKABLE bool getIsOnlyUseVisitorMode();
    Q_INVOKABLE double getDpiScale();
    Q_INVOKABLE QString getSystemType();
    Q_INVOKABLE QString getDownloadUpdateUrl();
    Q_INVOKABLE QString getDownloadUpdateVersion();
    void setUpdateInfo(UpdateInfo value);
    UserInfo getUserInfo();
    void setUserInfo(UserInfo value);
    QString getChannel();
    QString getTestUrl();
    QString getArticleClosedId();

    // The user data file "OrvData.json" (DataManagerUserData.cpp). `path` is a directory
    // prefix ending in "/"; no separator is added. Writers return false when the file
    // could not be written; the old file then stays as it was.
    Q_INVOKABLE bool readDataFromFile(QString path = QString());
    Q_INVOKABLE bool writeDataToFile(QString path = QString());
    // Removes the password and the session from the credential store and from memory
    // (uninstallation). False when the store could not be reached.
    bool forgetCredentials();

    // The password and the session are looked up in the credential store when a file
    // did not give them and they are first needed. Until `releaseSecretLookups`, a secret
    // not yet known reads as empty and nothing is asked of the store: the programs with a
    // window hold the look-ups until their first frame, then start them in the background.
    // Writing always asks, so that nothing is lost.
    void holdSecretLookups();
    void releaseSecretLookups();

    // Version, update-info and channel files (DataManagerVersion.cpp).
    Q_INVOKABLE bool readVersionInfoFromFile(QString path = QString());
    Q_INVOKABLE bool writeVersionInfoToFile(QString path = QString());
    Q_INVOKABLE bool readUpdateInfoFromFile();
    Q_INVOKABLE bool writeUpdateInfoToFile(UpdateInfo updateInfo);
    bool readChannelFromFile(QString path);

    // Language (DataManagerLanguage.cpp).
    Q_INVOKABLE void changeLanguage(int languageIndex);
    Q_INVOKABLE int getCurrentLanguageIndex();
    Q_INVOKABLE QString getSoftUseLanguage();
    Q_INVOKABLE int languageTypeTransToInt(QString type);
    Q_INVOKABLE QString languageTypeTransToString(int type);

    // Common-used lines, usage events, closed notices, login payloads (DataManagerRuntime.cpp).
    Q_INVOKABLE bool readCommonUsedLineFromFile(QString path = QString());
    Q_INVOKABLE bool writeCommonUsedLineToFile(QString path = QString());
    Q_INVOKABLE void changeLineUsedNum(int lineId, QString lineArea);
    Q_INVOKABLE void deleteCommonUsedLine(int lineId);
    Q_INVOKABLE void insertBuryingPointList(int actionId, QString actionData, QString actionDes);
    Q_INVOKABLE QString getBuryingPointString();
    Q_INVOKABLE void addArticleCloseId(int id);
    Q_INVOKABLE bool analysisGoogleInfo(QString info);
    Q_INVOKABLE bool analysisFacebookInfo(QString info);
    QList<CommonUsedArea> getCommonUsedAreaList();
    QList<BuryingPoint> getBuryingPointList();

    // Notice articles and feedback questions (DataManagerContent.cpp). The store owns the
    // article objects it is given and the question objects it hands out.
    Q_INVOKABLE QList<QObject *> getNoticeArticleList();
    void setNoticeArticleList(QList<QObject *> list);
    void setLineFeedbackQuestionList(QList<LineFeedbackQuestion> list);
    Q_INVOKABLE QList<QObject *> getLineFeekbackQuestionByLauguage(QString language);

    QString getEmptyString();

signals:
    void languageChanged();
    void sendExternMessageReceived(QString message);

public slots:
    void externMessageReceived(QString message);

private:
    explicit DataManager(QObject *parent = nullptr);
    // "linux" or "windows", by the platform the program was built for.
    static QString buildSystemType();

    void fillLanguageNameList();
    QString userDataFile(const QString &path) const;
    struct Secret {
        QString key;
        QString *value;
        bool *known;
    };
    QVector<Secret> secrets();
    void takeSecretsFromFile(const QJsonObject &obj);
    void lookUpSecret(const Secret &secret, bool evenWhenHeld = false);

    UpdateInfo updateInfo;
    UserInfo userInfo;
    QString softVersion = QStringLiteral("39");
    QString softShowVersion = QStringLiteral("2.3.7");
    QString softUseLanguage;
    bool isVisitorLoginStatus = false;
    bool isLoginStatus = false;
    bool isBootUp = false;
    bool isMinToTray = true;
    bool isAutoLogin = true;
    bool isNeedUpdate = false;
    bool isPopupTips = true;
    bool isFeedbackLine = true;
    bool isNeedGuidance = true;
    QString supportProtocols = QStringLiteral("");
    int emailVerificationSwitch = 1;
    int p2pSwitch = 1;
    bool isInstallP2p = false;
    bool isPushPingLog = false;
    bool isVisitorLogin = true;
    QString userName;
    QString userPassword;
    QString userGoogleId;
    QString userGooglePicture;
    QString userNickName;
    QString domainName;
    QString privacyPolicyUrl;
    QString userAgreementUrl;
    QString helpListUrl;
    QString noticeListUrl;
    QStringList languageNameList;
    QString channel = QStringLiteral("");
    QString installPath;
    int vpnModel = 0;
    QString tcpVpnPort = QStringLiteral("3102");
    QString udpVpnPort = QStringLiteral("3101");
    QString wssVpnPort = QStringLiteral("3103");
    QString driverVpnPort = QStringLiteral("5000");
    QString kcpVpnPort = QStringLiteral("2000");
    QString orvVpnPort = QStringLiteral("5000");
    QString appStoreDownloadUrl;
    QString googlePlayDownloadUrl;
    double dpiScale = 1.0;
    QString zarnVersion;
    QString zarnVersionCode;
    int speedLimit = 2;
    QString systemType = buildSystemType();
    QList<LineFeedbackQuestion> lineFeedbackQuestionList;
    QList<CommonUsedArea> commonUsedAreaList;
    QList<BuryingPoint> buryingPointList;
    QList<QObject *> noticeArticleList;
    bool isTestMode = false;
    bool isOnlyUseVisitorMode = true;
    int currentLanguageIndex = 0;
    QString testUrl;
    QString articleClosedId;

    QList<QObject *> handedOutQuestions;
    CredentialStore *credentials = nullptr;
    // Whether the field holds the secret for this run (from a file, a setter or the store).
    bool passwordKnown = false;
    bool sessionKnown = false;
    bool secretLookupsHeld = false;
};

Q_DECLARE_METATYPE(UpdateInfo)
