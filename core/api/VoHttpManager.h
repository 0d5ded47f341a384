#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "LineInfoListModel.h"
#include "LineLinkInfo.h"
#include "UserInfo.h"

class DataManager;
class LinkLogQueue;
class PublicIpLookup;
class QHttpMultiPart;
class QJsonObject;
class QNetworkAccessManager;
class QNetworkReply;
class SafeDownload;

// The client of the vendor's HTTP API; QML creates one per screen ("ORV.VoHttpManager" 1.0).
// Requests carry signed headers, replies are routed by URL through one endpoint table.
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
    enum class ReplyKind { Api, Discovery, PublicIp, Reachability };
    static qint64 replyLimit(ReplyKind kind);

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

    // A request for `url` carrying the signed header set.
    QNetworkRequest signedRequest(const QString &url);
    // A request for `url` whose answer arrives as the server sends it, never inflated, on a
    // connection of its own.
    static QNetworkRequest plainRequest(const QString &url);
    // Routes the body of a finished API reply by the reply's URL to its endpoint's handler;
    // false when no handler took it. A body that is no envelope with an integer "code"
    // fails the request, with `status` as its HTTP status.
    bool dispatchReply(const QString &url, const QByteArray &body, int status = 200);
    // Why a finished reply brought no answer (a transfer error, a redirect, an error
    // status); empty when it did.
    static QString replyFailure(QNetworkReply *reply);

    // The UTF-8 text of a discovery file, decoded with the configured key.
    static QString decodeDomainText(const QByteArray &fileText);
    // The multipart body of a form request with the given fields, in order.
    static QHttpMultiPart *buildForm(const QList<QPair<QString, QString>> &fields);
    static void addFormField(QHttpMultiPart *multiPart, const QString &name, const QString &value);

public slots:
    void replyReadyRead();
    void replyReadyReadDirect();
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
    // Signs and posts `multiPart`, or `jsonBody` as JSON when there is no multipart; the
    // reply goes to replyReadyRead and, with `withTimeout`, is cancelled after the time-out.
    QNetworkReply *postSigned(const QString &url, QHttpMultiPart *multiPart,
                              const QByteArray &jsonBody = QByteArray(), bool withTimeout = true);
    void armTimeout(QNetworkReply *reply, const QString &url);
    // A network manager for one request, whose connection can be closed at once and may
    // bring at most `maxBytes` (RequestChannel); the shared one if none could be made.
    QNetworkAccessManager *channelFor(qint64 maxBytes);
    // The channel of `reply`, if it has one, closes and goes when the reply has finished.
    static void attachChannel(QNetworkReply *reply);
    void sendForm(Endpoint id, const QList<QPair<QString, QString>> &fields);
    // Tells the log masking the secrets of this run: the stored session, access secret and
    // password, and `more`.
    void rememberSecrets(const QStringList &more = QStringList());

    // VoHttpManager_headers.cpp
    void createHttpHeader(QNetworkRequest &request);

    // VoHttpManager_dispatch.cpp
    int endpointIndexForUrl(const QString &url) const;
    QString interfaceNameForUrl(const QString &url) const;
    void handleHttpError(const QString &url, int status);
    void handleTimeout(const QString &url);
    static bool isLinkLogUrl(const QString &url);

    // VoHttpManager_discovery.cpp
    ReplyKind directReplyKind(const QString &url) const;
    void dealDiscoveryReply(QNetworkReply *reply, bool ok);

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
    QNetworkAccessManager *m_network = nullptr;
    DataManager *m_dataManager = nullptr;
    QString m_apiBase;
    QString m_osVersion;
    QString m_macAddress;
    bool m_replyArrived = false;

    // Discovery replies still awaited; the first good one silences the others.
    QList<QPointer<QNetworkReply>> m_pendingDiscovery;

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
