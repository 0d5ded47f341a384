/*
 * Routes each finished API call to its reply handler through a fixed endpoint table, and turns
 * transport failures, time-outs and malformed replies into the signals the UI listens for.
 * replyReadyRead sets time-outs aside first, then checks the status with replyFailure. Only a
 * clean reply reaches dispatchReply, which parses the body as a JSON object, requires an integer
 * "code" and calls the row's member-function handler. The table row also gives the interface name
 * that handleHttpError and handleTimeout emit, and a row with no name raises no signal.
 * Connection-record pushes are tied to the link-log queue: an unhandled reply or a time-out asks
 * it to resend.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "LinkLogQueue.h"
#include "Redaction.h"
#include "ReplyLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <climits>
#include <cmath>

using Kind = VoHttpManager::RequestKind;

// Every endpoint once: path, request kind, reply handler, the name that failures and
// time-outs carry. The dispatcher walks it in this order; the first matching row wins.
const VoHttpManager::EndpointRow VoHttpManager::kEndpoints[EndpointCount] = {
    {"/api/account/login", Kind::Form, &VoHttpManager::dealUserLoginInfo, "login"},
    {"/api/account/third_login", Kind::Form, &VoHttpManager::dealUserLoginInfo, "login"},
    {"/api/account/visitor_login", Kind::Form, &VoHttpManager::dealUserVisitorLoginInfo, "login"},
    {"/api/account/register", Kind::Form, &VoHttpManager::dealUserRegisterInfo, "register"},
    {"/api/account/register_active", Kind::Form, &VoHttpManager::dealUserRegisterActiveInfo, "registerAactive"},
    {"/api/account/forget", Kind::Form, &VoHttpManager::dealFindPasswdInfo, "findPasswd"},
    {"/api/account/getemailcode", Kind::Form, &VoHttpManager::dealEmailCodeInfo, "emailCode"},
    {"/api/account/get_info", Kind::Form, &VoHttpManager::dealUserInfo, "userInfo"},
    {"/api/system/index", Kind::Form, &VoHttpManager::dealInitInfo, "init"},
    {"/api/system/region", Kind::Form, &VoHttpManager::dealCheckRegion, "checkRegion"},
    {"/api/system/log", Kind::Form, &VoHttpManager::dealPushLog, nullptr},
    {"/api/system/operation", Kind::Form, &VoHttpManager::dealOperationRecord, "operationRecord"},
    {"/api/system/push_language", Kind::Form, &VoHttpManager::dealPushLanguage, nullptr},
    {"/api/system/updateInfo", Kind::Form, &VoHttpManager::dealUpdateInfo, "checkUpate"},
    {"/api/system/hot_update", Kind::Form, &VoHttpManager::dealHotUpdate, "hotUpdate"},
    {"/api/server/get_all_v2", Kind::Form, &VoHttpManager::dealAllLineInfo, "allLineInfo"},
    {"/api/system/feedback", Kind::Form, &VoHttpManager::dealFeedBackInfo, "feedback"},
    {"/api/system/questions", Kind::Form, &VoHttpManager::dealLineFeedBackQuestion, "lineFeedBackQuestion"},
    {"/api/article/list", Kind::Form, &VoHttpManager::dealNoticeArticle, "noticeArticle"},
    {"/api/system/send_download_link", Kind::Form, &VoHttpManager::dealDownloadLink, "downloadLink"},
    {"/api/system/log_action", Kind::Json, &VoHttpManager::dealBuryingPoint, "buryingPoint"},
    {"/api/server/push_connect_state", Kind::Form, &VoHttpManager::dealPushLinkLog, "serverPushLinkLog"},
    {"/api/server/push_search_word", Kind::Form, &VoHttpManager::dealPushSearchLineWord, nullptr},
    {"/api/server/upload_client_run_log", Kind::Upload, &VoHttpManager::dealUploadClientRunLog,
     "uploadRunLog"},
};

namespace {

// The largest body of each kind of reply, by VoHttpManager::ReplyKind. An API envelope holds
// at most a line list; the discovery file, the public-IP answer and the probe page are small.
constexpr qint64 kKiB = 1024;
// Indexed by int(ReplyKind), so the entries must keep the enum's order. API envelopes and probe
// pages may reach 4 * 1024 KiB (4 MiB); the discovery file and the public-IP answer may reach 64
// KiB.
constexpr qint64 kReplyLimits[] = {
    4 * 1024 * kKiB,   // Api
    64 * kKiB,         // Discovery
    64 * kKiB,         // PublicIp
    4 * 1024 * kKiB,   // Reachability
};
// Catches a kind added to the enum without a limit here. It compares the entry count with the last
// kind's value plus one, so Reachability must stay the last enumerator.
static_assert(sizeof(kReplyLimits) / sizeof(kReplyLimits[0]) == int(VoHttpManager::ReplyKind::Reachability) + 1,
              "one limit per reply kind");

// Walks the reply recursively and gathers string values whose key is listed as secret, at any
// depth. A secret key whose value is an object or array is not taken whole: the walk goes into it,
// so only secret-keyed strings inside are gathered.
void collectSecrets(const QJsonValue &value, QStringList &out)
{
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectSecrets(v, out);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject obj = value.toObject();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (Redaction::secretKeys().contains(it.key()) && it.value().isString())
            out.append(it.value().toString());
        else
            collectSecrets(it.value(), out);
    }
}

// The reply object as log text, with the values of secret keys masked.
QString loggableReply(const QJsonObject &obj)
{
    QStringList secrets;
    collectSecrets(obj, secrets);
    const QString text = QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    return Redaction::scrub(text, secrets);
}

// JSON numbers arrive as doubles. 0 and -3 pass; 1.5, the string "0", true, null and 3e10 (above
// INT_MAX) fail, so a handler's toInt reads exactly the value the server sent.
bool isIntegerCode(const QJsonValue &code)
{
    if (!code.isDouble())
        return false;
    const double value = code.toDouble();
    return value == std::floor(value) && value >= INT_MIN && value <= INT_MAX;
}

} // namespace

// Indexes the table with no check: id must be an Endpoint value below EndpointCount.
const VoHttpManager::EndpointRow &VoHttpManager::endpoint(Endpoint id)
{
    return kEndpoints[id];
}

qint64 VoHttpManager::replyLimit(ReplyKind kind)
{
    return kReplyLimits[int(kind)];
}

// Compares the whole URL with the current base plus each path. A query string, or a base that
// discovery has since replaced in m_apiBase, gives -1.
int VoHttpManager::endpointIndexForUrl(const QString &url) const
{
    for (int i = 0; i < EndpointCount; ++i) {
        if (url == m_apiBase + QLatin1String(kEndpoints[i].path))
            return i;
    }
    return -1;
}

// Takes any int, including the -1 from endpointIndexForUrl. An out-of-range index or a row whose
// name is nullptr gives an empty string, which the callers read as "emit nothing".
QString VoHttpManager::interfaceName(int endpoint)
{
    if (endpoint < 0 || endpoint >= EndpointCount || !kEndpoints[endpoint].interfaceName)
        return QString();
    return QLatin1String(kEndpoints[endpoint].interfaceName);
}

// An empty result means success. A transport error is checked first, then a 3xx status, then
// anything outside 2xx except 0. For example, 404 gives "HTTP status 404", while 204 or 0 with no
// error give empty.
QString VoHttpManager::replyFailure(const ApiCall *call)
{
    const int status = call->httpStatus();
    if (call->error() != ApiCall::NoError)
        return QStringLiteral("%1 (HTTP status %2)").arg(call->errorString()).arg(status);
    // Redirects are not followed: a reply that sends one elsewhere brought no answer.
    if (status >= 300 && status < 400) {
        const QString target = QString::fromUtf8(call->rawHeader("Location"));
        return QStringLiteral("HTTP status %1, redirect to %2 not followed").arg(status).arg(ReplyLog::text(target));
    }
    if (status != 0 && (status < 200 || status >= 300))
        return QStringLiteral("HTTP status %1").arg(status);
    return QString();
}

// A time-out returns before m_replyArrived is set, so only a call that got some answer marks that
// a reply arrived.
void VoHttpManager::replyReadyRead(ApiCall *call)
{
    const QString url = call->url();
    const int endpoint = call->endpoint();
    // The call went on as long as it may: it has ended, with its connection, unanswered.
    if (call->error() == ApiCall::TimeoutError) {
        handleTimeout(endpoint, url);
        return;
    }
    m_replyArrived = true;
    const int status = call->httpStatus();
    qCInfo(lcApi) << "接口应答状态：" << status;
    bool handled = false;
    const QString failure = replyFailure(call);
    if (!failure.isEmpty()) {
        qCWarning(lcApi).nospace() << url << ":" << "<应答错误:" << int(call->error()) << "><code:" << status << ">";
        qCWarning(lcApi).noquote() << "request failed:" << url << failure;
        handleHttpError(endpoint, status);
    } else {
        // handled is true only when a handler actually ran; every early exit in dispatchReply
        // leaves it false.
        handled = dispatchReply(endpoint, call->body(), status, url);
    }
    // A record push whose reply its handler did not take (an error, a body that is no
    // envelope) goes out again, or the queue would stall.
    if (!handled && endpoint == ServerPushConnectState)
        m_linkLog->resend(true);
}

// The checks run in order (parse, object, non-empty, endpoint in range, integer code, handler
// present), and the first failure stops. The range and missing-handler exits skip handleHttpError,
// so they emit no signal.
bool VoHttpManager::dispatchReply(int endpoint, const QByteArray &body, int status, const QString &url)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcApi) << "错误的应答数据:" << ReplyLog::body(body);
        handleHttpError(endpoint, status);
        return false;
    }
    const QJsonObject obj = doc.object();
    qCInfo(lcApi).noquote() << "应答接口:" << url << ":" << ReplyLog::text(loggableReply(obj));
    if (obj.isEmpty()) {
        qCWarning(lcApi) << "返回数据转json为空------------------------>";
        handleHttpError(endpoint, status);
        return false;
    }
    if (endpoint < 0 || endpoint >= EndpointCount) {
        qCWarning(lcApi) << "无效接口------------------------>" << url;
        return false;
    }
    // The handlers read "code" as a number; only an integer is one.
    if (!isIntegerCode(obj.value(QLatin1String("code")))) {
        qCWarning(lcApi).noquote() << "reply refused, its \"code\" is no integer:" << url;
        handleHttpError(endpoint, status);
        return false;
    }
    const Handler handler = kEndpoints[endpoint].handler;
    if (!handler) {
        qCWarning(lcApi) << "no reply handler for" << kEndpoints[endpoint].path;
        return false;
    }
    (this->*handler)(obj);
    return true;
}

// status can be a 2xx code here when dispatchReply refused the body rather than the transport
// failing.
void VoHttpManager::handleHttpError(int endpoint, int status)
{
    const QString name = interfaceName(endpoint);
    if (name.isEmpty())
        return;
    // The registration screen treats any failure of its request like a time-out.
    if (name == QLatin1String("register"))
        emit sendTimeOutInterface(name);
    else
        emit getHttpCode(name, status);
}

// A timed-out record push resends with false, while the unhandled-reply path in replyReadyRead
// passes true.
void VoHttpManager::handleTimeout(int endpoint, const QString &url)
{
    qCWarning(lcApi).noquote() << url << "请求超时";
    const QString name = interfaceName(endpoint);
    if (endpoint == ServerPushConnectState)
        m_linkLog->resend(false);
    if (!name.isEmpty())
        emit sendTimeOutInterface(name);
}
