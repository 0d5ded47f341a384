#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

#include "Operating.h"
#include "UserInfo.h"

class DataManager;
class QHttpMultiPart;
class QJsonObject;
class QNetworkAccessManager;
class QNetworkReply;

// The client of the vendor's HTTP API; QML creates one per screen ("ORV.VoHttpManager" 1.0).
// Requests carry signed headers, replies are routed by URL through one endpoint table.
// The implementation is split by concern:
//   VoHttpManager.cpp            construction, request primitives
//   VoHttpManager_headers.cpp    the signed header set
//   VoHttpManager_dispatch.cpp   endpoint table, reply dispatcher, error and time-out naming
//   VoHttpManager_discovery.cpp  API base discovery, replies of plain GETs
//   VoHttpManager_installer.cpp  region, init, log, operation record, language
//   VoHttpManager_publicip.cpp   public-IP lookup, reachability check, log upload
class VoHttpManager : public QObject
{
    Q_OBJECT
public:
    // One value per row of the endpoint table, in dispatch order.
    enum Endpoint {
        AccountLogin,
        AccountThirdLogin,
        AccountVisitorLogin,
        AccountRegister,
        AccountRegisterActive,
        AccountForget,
        AccountEmailCode,
        AccountGetInfo,
        SystemIndex,
        SystemRegion,
        SystemLog,
        SystemOperation,
        SystemPushLanguage,
        SystemUpdateInfo,
        SystemHotUpdate,
        ServerAllLines,
        SystemFeedback,
        SystemQuestions,
        ArticleList,
        SystemSendDownloadLink,
        SystemLogAction,
        ServerPushConnectState,
        ServerPushSearchWord,
        ServerUploadClientRunLog,
        EndpointCount
    };
    enum class RequestKind { Form, Json, Upload };

    using Handler = void (VoHttpManager::*)(const QJsonObject &);
    struct EndpointRow {
        const char *path;
        RequestKind kind;
        Handler handler;            // null until the handler of that call exists
        const char *interfaceName;  // null: failures of the endpoint are not reported
    };
    static const EndpointRow &endpoint(Endpoint id);

    explicit VoHttpManager(QObject *parent = nullptr);
    ~VoHttpManager() override;

    // Request primitives. `interfaceUrl` is always a complete URL.
    Q_INVOKABLE void httpRequestFormdate(QString interfaceUrl, QHttpMultiPart *post_data);
    Q_INVOKABLE void httpRequestJson(QString interfaceUrl, QString post_data);
    Q_INVOKABLE void httpUploadFile(QString interfaceUrl, QString logPath);
    Q_INVOKABLE void httpRequestDirect(QString interfaceUrl);
    Q_INVOKABLE bool getStatus();

    // API base discovery.
    Q_INVOKABLE void getDomainNameFromWeb();

    // Installer-facing calls.
    Q_INVOKABLE void checkRegion();
    Q_INVOKABLE void getInitInfo();
    Q_INVOKABLE void pushLog(QString flag, QString type, QString status, QString info);
    Q_INVOKABLE void sendOperationRecord(QString type);
    Q_INVOKABLE void pushLanguage(int type, QString language);
    Q_INVOKABLE void getLocalLanguage();

    // Public IP, reachability, log upload.
    Q_INVOKABLE void requestWebAddress();
    Q_INVOKABLE void resetGetMyIPNum();
    Q_INVOKABLE void requestUrl(QString url);
    Q_INVOKABLE void uploadClientRunLog();
    Q_INVOKABLE void uploadLog(QString interfaceUrl);

    // Read-only views of the state, for the programs' own code and for tests.
    QString apiBase() const { return m_apiBase; }
    QString endpointUrl(Endpoint id) const;
    QString macAddress() const { return m_macAddress; }
    QString osVersion() const { return m_osVersion; }
    QString publicIp() const { return m_publicIp; }
    QString proxyIp() const { return m_proxyIp; }
    int lookupRetryCount() const { return m_ipRetryCount; }
    bool reachabilityOk() const { return m_reachOk; }

    // A request for `url` carrying the signed header set.
    QNetworkRequest signedRequest(const QString &url);
    // Routes the body of a finished API reply by the reply's URL to its endpoint's handler.
    void dispatchReply(const QString &url, const QByteArray &body);

    // The UTF-8 text of a discovery file, decoded with the configured key.
    static QString decodeDomainText(const QByteArray &fileText);
    // The multipart body of a form request with the given fields, in order.
    static QHttpMultiPart *buildForm(const QList<QPair<QString, QString>> &fields);
    static void addFormField(QHttpMultiPart *multiPart, const QString &name, const QString &value);

public slots:
    void replyReadyRead();
    void replyReadyReadDirect();

signals:
    void getHttpCode(QString type, int code);
    void sendTimeOutInterface(QString interfaceType);
    void domainNameFromWebStatus(bool status);
    void initSystemStatus(int code);
    void sendIsChinaIp(bool flag);
    void sendDefaultLanguage(int language);
    void sendOperationRecordStatus(bool status, QString message);
    void sendGetIpIsProxyIp(bool flag, QString message, QString proxyip);
    void sendRequestUrlStatus(bool status);
    void sendUploadClientLog(bool status);

private:
    // VoHttpManager.cpp
    // Signs and posts `multiPart`, or `jsonBody` as JSON when there is no multipart; the
    // reply goes to replyReadyRead and, with `withTimeout`, is cancelled after the time-out.
    QNetworkReply *postSigned(const QString &url, QHttpMultiPart *multiPart,
                              const QByteArray &jsonBody = QByteArray(), bool withTimeout = true);
    void armTimeout(QNetworkReply *reply, const QString &url);
    void sendForm(Endpoint id, const QList<QPair<QString, QString>> &fields);

    // VoHttpManager_headers.cpp
    void createHttpHeader(QNetworkRequest &request);

    // VoHttpManager_dispatch.cpp
    int endpointIndexForUrl(const QString &url) const;
    QString interfaceNameForUrl(const QString &url) const;
    void handleHttpError(const QString &url, int status);
    void handleTimeout(const QString &url);

    // VoHttpManager_discovery.cpp
    void dealDiscoveryReply(QNetworkReply *reply);

    // VoHttpManager_installer.cpp
    void dealCheckRegion(const QJsonObject &obj);
    void dealInitInfo(const QJsonObject &obj);
    void dealPushLog(const QJsonObject &obj);
    void dealOperationRecord(const QJsonObject &obj);
    void dealPushLanguage(const QJsonObject &obj);

    // VoHttpManager_publicip.cpp
    void dealPublicIpReply(QNetworkReply *reply);
    void dealReachabilityReply(QNetworkReply *reply);
    void dealUploadClientRunLog(const QJsonObject &obj);
    void scheduleLookupRetry();

    static const EndpointRow kEndpoints[EndpointCount];

    QNetworkAccessManager *m_network = nullptr;
    DataManager *m_dataManager = nullptr;
    Operating m_operating;
    QString m_apiBase;
    QString m_osVersion;
    QString m_macAddress;
    bool m_replyArrived = false;
    UserInfo m_userInfo;

    // Discovery replies still awaited; the first good one silences the others.
    QList<QPointer<QNetworkReply>> m_pendingDiscovery;

    // Public IP and reachability.
    QString m_lookupUrl;
    bool m_firstLookup = true;
    QString m_publicIp;
    QString m_proxyIp;
    QString m_country;
    QString m_area;
    QString m_province;
    QString m_city;
    QString m_isp;
    int m_cityId = 0;
    int m_ipRetryCount = 0;
    qint64 m_reachStart = 0;
    qint64 m_reachTime = 0;
    bool m_reachStarted = false;
    bool m_reachOk = false;

    // The run log being uploaded; one upload at a time.
    QPointer<QFile> m_uploadFile;
};
