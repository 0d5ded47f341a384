#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "ApiCall.h"
#include "ApiForm.h"
#include "LineInfoListModel.h"
#include "LineLinkInfo.h"
#include "RequestSignature.h"
#include "UserInfo.h"

class CurlTransport;
class DataManager;
class LinkLogQueue;
class PublicIpLookup;
class QJsonObject;
class SafeDownload;

// The client of the vendor's HTTP API; QML creates one per screen ("ORV.VoHttpManager" 1.0).
// Every request is a job (ApiCall) sent by libcurl from this thread's event loop
// (CurlTransport); it carries the endpoint it was sent for, and its reply goes to that
// endpoint's handler through one endpoint table, whatever the API base has become since.
// The implementation is split by concern:
//   VoHttpManager.cpp            construction, request primitives
//   VoHttpManager_headers.cpp    the signed header set
//   VoHttpManager_dispatch.cpp   endpoint table, reply dispatcher, error and time-out naming
//   VoHttpManager_discovery.cpp  API base discovery, replies of plain GETs
//   VoHttpManager_installer.cpp  region, init, log, operation record, language
//   VoHttpManager_publicip.cpp   public-IP lookup and reachability check (PublicIpLookup), log upload
//   VoHttpManager_update.cpp     update check, hot update, file downloads
//   VoHttpManager_accounts.cpp   login, registration, user record, sign-out
//   VoHttpManager_feedback.cpp   feedback, notices, questions, download link, usage events
//   VoHttpManager_lines.cpp      line list, search words, connection log (LinkLogQueue)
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

    // Kinds of reply whose body is read whole once it has arrived; each has a size limit
    // beyond which the reply is cut off and fails. Downloads are bounded by SafeDownload.
    // Api: signed requests (ApiCall::endpoint() names their endpoint); the others are the
    // plain GETs.
    enum class ReplyKind { Api, Discovery, PublicIp, Reachability };
    static qint64 replyLimit(ReplyKind kind);

    explicit VoHttpManager(QObject *parent = nullptr);
    ~VoHttpManager() override;

    // Request primitives. `interfaceUrl` is always a complete URL.
    // The endpoint a request is for is taken from its URL against the API base of the
    // moment it is sent.
    Q_INVOKABLE void httpRequestFormdate(QString interfaceUrl, ApiForm post_data);
    Q_INVOKABLE void httpRequestJson(QString interfaceUrl, QString post_data);
    Q_INVOKABLE void httpUploadFile(QString interfaceUrl, QString logPath);
    Q_INVOKABLE void httpRequestDirect(QString interfaceUrl);
    Q_INVOKABLE bool getStatus();

    // API base discovery.
    Q_INVOKABLE void getDomainNameFromWeb();
    // True while a copy of the discovery file is still awaited.
    bool isDiscovering() const;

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

    // Update check, hot update and downloads. One download runs at a time: a second one
    // while it runs replaces it, and the first ends with sendDownloadFileFailed.
    Q_INVOKABLE void checkUpdate();
    Q_INVOKABLE void checkIsNeedHotUpdate();
    Q_INVOKABLE void downloadUpdateFile(QString url);
    Q_INVOKABLE void httpRequestFile(QString interfaceUrl, int type = 0);
    Q_INVOKABLE bool isDownloading() const;
    // The file a download of `type` is stored in (no folder); empty for an unknown type.
    static QString downloadFileName(int type, bool linuxSystem);
    // What an update reply announced for the file at `url`: its SHA-256 (hex, may be empty)
    // and the publisher's signature. A download of that URL must match them.
    void announceDownload(const QString &url, const QByteArray &sha256Hex, const QByteArray &signature);

    // Account calls.
    Q_INVOKABLE void userLogin(QString email, QString passwd);
    Q_INVOKABLE void thirdLogin(QString platform);
    Q_INVOKABLE void userVisitorLogin();
    Q_INVOKABLE void userRegister(QString email, QString passwd, QString emailCode);
    Q_INVOKABLE void userRegisterActive(QString email, QString passwd);
    Q_INVOKABLE void findPasswd(QString email, QString newPasswd, QString emailCode);
    Q_INVOKABLE void getEmailCode(QString email, QString codeType);
    Q_INVOKABLE void getUserInfoAfterLogin();
    Q_INVOKABLE void signOut();
    bool forceLogin() const { return m_forceLogin; }

    // Feedback, notices, questions, download link, usage events.
    Q_INVOKABLE void feedBack(QString tag, QString contents, QString type = QStringLiteral("0"),
                              QString email = QString(), QString attachment = QString(),
                              QString props = QString(), QString rate = QStringLiteral("1"));
    Q_INVOKABLE void getLineFeedBackQuestion();
    Q_INVOKABLE void getNoticeArticle();
    Q_INVOKABLE void getDownloadLink(QString email);
    Q_INVOKABLE void sendBuryingPointData(QString buryingPoint);

    // Line list, search words, connection log.
    Q_INVOKABLE void getAllLineInfo();
    Q_INVOKABLE void getLineInfo(QString search);
    Q_INVOKABLE QList<QObject *> getLineInfoModelList();
    Q_INVOKABLE void appendSearchWordList(QString searchWorld);
    Q_INVOKABLE void pushSearchLineWord();
    Q_INVOKABLE void addLineLinkInfo(int serverId, QString status, QString startOrEnd, QString failureDescription);
    void sendPushLinkLog(LineLinkInfo &linkInfo);
    QStringList searchWords() const { return m_searchWords; }
    QList<LineLinkInfo> linkQueue() const;
    bool isPushInProgress() const;

    // Read-only views of the state, for the programs' own code and for tests.
    QString apiBase() const { return m_apiBase; }
    // Milliseconds since this client was made.
    qint64 ageMs() const { return m_clock.elapsed(); }
    QString endpointUrl(Endpoint id) const;
    QString macAddress() const { return m_macAddress; }
    QString osVersion() const { return m_osVersion; }
    QString publicIp() const;
    QString proxyIp() const;
    int lookupRetryCount() const;
    bool reachabilityOk() const;

    // The signed header set of a request, "_sign" last.
    QList<RequestSignature::Header> signedHeaders();
    // Routes the body of a finished API reply to the handler of `endpoint` (an Endpoint, or
    // -1 for a URL that named none); false when no handler took it. A body that is no
    // envelope with an integer "code" fails the request, with `status` as its HTTP status.
    // `url` is only logged.
    bool dispatchReply(int endpoint, const QByteArray &body, int status = 200, const QString &url = QString());
    // Why a finished call brought no answer (a transfer error, a redirect, an error
    // status); empty when it did.
    static QString replyFailure(const ApiCall *call);
    // True when a base that discovery finds may be on this machine: the configured base is
    // (tests, the stand-in server).
    static bool loopbackBasesConfigured();

    // The UTF-8 text of a discovery file, decoded with the configured key.
    static QString decodeDomainText(const QByteArray &fileText);
    // The multipart body of a form request with the given fields, in order.
    static ApiForm buildForm(const QList<QPair<QString, QString>> &fields);
    static void addFormField(ApiForm &form, const QString &name, const QString &value);

public slots:
    void replyReadyRead(ApiCall *call);
    void replyReadyReadDirect(ApiCall *call);
    void onDownloadProgress(qlonglong currentValue, qlonglong maxValue);
    void onFinished();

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

    // Update check, hot update and downloads.
    void updateInfoStatus(bool retResult, bool isNewest, bool isForce, QString versionShow,
                          QString updateMessage, QString version);
    void hotUpdateStatus(bool status, int type);
    void sendDownloadUpdatePraProgress(int currentValue, int maxValue);
    void sendDownloadAllUpdatePraProgress(int currentValue, int maxValue);
    void sendDownloadFileSuccess();
    void sendDownloadAllFileSuccess();
    // A download that did not put its file in place (refused, failed, or not the expected file).
    void sendDownloadFileFailed(int type, QString reason);

    // Account calls.
    void loginStatus(bool status, QString message, int errorPostion = -1);
    void visitorLoginStatus(bool status, QString message, int errorPostion = -1);
    void registerStatus(bool status, QString message, int errorPostion = -1);
    void registerActiveStatus(bool status, QString message, int errorPostion = -1);
    void findPasswdStatus(bool status, QString message, int errorPostion = -1);
    void getEmailCodeStatus(bool status, QString message, int errorPostion = -1);
    void userInfoStatus(bool status, QString message);

    // Feedback, notices, questions, download link, usage events.
    void feedBackStatus(bool status, QString message);
    void sendLineFeedBackQuestions(bool status, QString questions);
    void sendNoticeArticle(bool status, int articleId, QString message, bool isJump, QString url);
    void sendDownloadLinkStatus(bool status);
    void sendBuryingPointStatus(bool status);

    // Line list and connection log.
    void getLineInfoStatus(bool status, QString message);
    void sendPushLinkLogStatus(bool status, QString message);

private:
    // VoHttpManager.cpp
    // Signs and posts `form`, or `jsonBody` as JSON when there is no form, for `endpoint`
    // (-1: none); the reply goes to replyReadyRead and, with `withTimeout`, the call ends at
    // the request time-out.
    ApiCall *postSigned(const QString &url, int endpoint, const ApiForm *form,
                        const QByteArray &jsonBody = QByteArray(), bool withTimeout = true);
    void sendForm(Endpoint id, const QList<QPair<QString, QString>> &fields);
    // Tells the log masking the secrets of this run: the stored session, access secret and
    // password, and `more`.
    void rememberSecrets(const QStringList &more = QStringList());

    // VoHttpManager_headers.cpp
    QList<RequestSignature::Header> createHttpHeader();

    // VoHttpManager_dispatch.cpp
    int endpointIndexForUrl(const QString &url) const;
    static QString interfaceName(int endpoint);
    void handleHttpError(int endpoint, int status);
    void handleTimeout(int endpoint, const QString &url);

    // VoHttpManager_discovery.cpp
    ReplyKind directReplyKind(const QString &url) const;
    void dealDiscoveryReply(ApiCall *call, bool ok);

    // VoHttpManager_installer.cpp
    void dealCheckRegion(const QJsonObject &obj);
    void dealInitInfo(const QJsonObject &obj);
    void dealPushLog(const QJsonObject &obj);
    void dealOperationRecord(const QJsonObject &obj);
    void dealPushLanguage(const QJsonObject &obj);

    // VoHttpManager_publicip.cpp
    void dealUploadClientRunLog(const QJsonObject &obj);

    // VoHttpManager_update.cpp
    void dealUpdateInfo(const QJsonObject &obj);
    void dealHotUpdate(const QJsonObject &obj);

    // VoHttpManager_accounts.cpp
    void dealUserLoginInfo(const QJsonObject &obj);
    void dealUserVisitorLoginInfo(const QJsonObject &obj);
    void dealUserRegisterInfo(const QJsonObject &obj);
    void dealUserRegisterActiveInfo(const QJsonObject &obj);
    void dealFindPasswdInfo(const QJsonObject &obj);
    void dealEmailCodeInfo(const QJsonObject &obj);
    void dealUserInfo(const QJsonObject &obj);
    void storeSession(const QJsonObject &obj);

    // VoHttpManager_feedback.cpp
    void dealFeedBackInfo(const QJsonObject &obj);
    void dealLineFeedBackQuestion(const QJsonObject &obj);
    void dealNoticeArticle(const QJsonObject &obj);
    void dealDownloadLink(const QJsonObject &obj);
    void dealBuryingPoint(const QJsonObject &obj);

    // VoHttpManager_lines.cpp
    void dealAllLineInfo(const QJsonObject &obj);
    void dealPushSearchLineWord(const QJsonObject &obj);
    void dealPushLinkLog(const QJsonObject &obj);

    static const EndpointRow kEndpoints[EndpointCount];

    QElapsedTimer m_clock;
    CurlTransport *m_transport = nullptr;
    DataManager *m_dataManager = nullptr;
    QString m_apiBase;
    // Where requests to the API base may connect: a discovered base only to addresses of
    // the wider network, whatever its name resolves to.
    ApiCall::Reach m_baseReach = ApiCall::Reach::Secure;
    QString m_osVersion;
    QString m_macAddress;
    bool m_replyArrived = false;

    // Discovery replies still awaited; the first good one silences the others.
    QList<QPointer<ApiCall>> m_pendingDiscovery;

    PublicIpLookup *m_publicIpLookup = nullptr;

    // The run log being uploaded; one upload at a time.
    QPointer<QFile> m_uploadFile;

    // Downloads: the running one, its type and last reported total; the SHA-256 digests
    // and signatures that update replies announced, by file URL.
    SafeDownload *m_download = nullptr;
    int m_downloadType = 0;
    qint64 m_downloadTotal = 0;
    QHash<QString, QByteArray> m_announcedDigests;
    QHash<QString, QByteArray> m_announcedSignatures;

    // Set by the first expired-session reply; from then on logins always ask the server.
    bool m_forceLogin = false;

    // Line list, search words, connection log.
    LineInfoListModel m_lineModel;
    bool m_searchFlag = false;
    QStringList m_searchWords;
    LinkLogQueue *m_linkLog = nullptr;
};
