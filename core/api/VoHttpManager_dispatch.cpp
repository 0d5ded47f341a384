#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "LinkLogQueue.h"
#include "Redaction.h"
#include "ReplyLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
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
constexpr qint64 kReplyLimits[] = {
    4 * 1024 * kKiB,   // Api
    64 * kKiB,         // Discovery
    64 * kKiB,         // PublicIp
    4 * 1024 * kKiB,   // Reachability
};
static_assert(sizeof(kReplyLimits) / sizeof(kReplyLimits[0]) == int(VoHttpManager::ReplyKind::Reachability) + 1,
              "one limit per reply kind");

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

bool isIntegerCode(const QJsonValue &code)
{
    if (!code.isDouble())
        return false;
    const double value = code.toDouble();
    return value == std::floor(value) && value >= INT_MIN && value <= INT_MAX;
}

} // namespace

const VoHttpManager::EndpointRow &VoHttpManager::endpoint(Endpoint id)
{
    return kEndpoints[id];
}

qint64 VoHttpManager::replyLimit(ReplyKind kind)
{
    return kReplyLimits[int(kind)];
}

bool VoHttpManager::isLinkLogUrl(const QString &url)
{
    return url.contains(QLatin1String(kEndpoints[ServerPushConnectState].path));
}

int VoHttpManager::endpointIndexForUrl(const QString &url) const
{
    for (int i = 0; i < EndpointCount; ++i) {
        if (url == m_apiBase + QLatin1String(kEndpoints[i].path))
            return i;
    }
    return -1;
}

QString VoHttpManager::interfaceNameForUrl(const QString &url) const
{
    const int index = endpointIndexForUrl(url);
    if (index < 0 || !kEndpoints[index].interfaceName)
        return QString();
    return QLatin1String(kEndpoints[index].interfaceName);
}

QString VoHttpManager::replyFailure(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        return QStringLiteral("%1 (HTTP status %2)").arg(reply->errorString()).arg(status);
    // Redirects are not followed: a reply that sends one elsewhere brought no answer.
    if (status >= 300 && status < 400) {
        return QStringLiteral("HTTP status %1, redirect to %2 not followed")
            .arg(status)
            .arg(ReplyLog::text(QString::fromUtf8(reply->rawHeader("Location"))));
    }
    if (status != 0 && (status < 200 || status >= 300))
        return QStringLiteral("HTTP status %1").arg(status);
    return QString();
}

void VoHttpManager::replyReadyRead()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    m_replyArrived = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qCInfo(lcApi) << "接口应答状态：" << status;
    const QString url = reply->url().toString();
    bool handled = false;
    const QString failure = replyFailure(reply);
    if (!failure.isEmpty()) {
        qCWarning(lcApi).nospace() << url << ":" << "<应答错误:" << reply->error() << "><code:" << status << ">";
        qCWarning(lcApi).noquote() << "request failed:" << url << failure;
        handleHttpError(url, status);
    } else {
        handled = dispatchReply(url, reply->readAll(), status);
    }
    // A record push whose reply its handler did not take (an error, a body that is no
    // envelope, an API base changed meanwhile) goes out again, or the queue would stall.
    if (!handled && isLinkLogUrl(url))
        m_linkLog->resend(true);
    reply->close();
    reply->deleteLater();
}

bool VoHttpManager::dispatchReply(const QString &url, const QByteArray &body, int status)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcApi) << "错误的应答数据:" << ReplyLog::body(body);
        handleHttpError(url, status);
        return false;
    }
    const QJsonObject obj = doc.object();
    qCInfo(lcApi).noquote() << "应答接口:" << url << ":" << ReplyLog::text(loggableReply(obj));
    if (obj.isEmpty()) {
        qCWarning(lcApi) << "返回数据转json为空------------------------>";
        handleHttpError(url, status);
        return false;
    }
    const int index = endpointIndexForUrl(url);
    if (index < 0) {
        qCWarning(lcApi) << "无效接口------------------------>" << url;
        return false;
    }
    // The handlers read "code" as a number; only an integer is one.
    if (!isIntegerCode(obj.value(QLatin1String("code")))) {
        qCWarning(lcApi).noquote() << "reply refused, its \"code\" is no integer:" << url;
        handleHttpError(url, status);
        return false;
    }
    const Handler handler = kEndpoints[index].handler;
    if (!handler) {
        qCWarning(lcApi) << "no reply handler for" << kEndpoints[index].path;
        return false;
    }
    (this->*handler)(obj);
    return true;
}

void VoHttpManager::handleHttpError(const QString &url, int status)
{
    const QString name = interfaceNameForUrl(url);
    if (name.isEmpty())
        return;
    // The registration screen treats any failure of its request like a time-out.
    if (name == QLatin1String("register"))
        emit sendTimeOutInterface(name);
    else
        emit getHttpCode(name, status);
}

void VoHttpManager::handleTimeout(const QString &url)
{
    qCWarning(lcApi).noquote() << url << "请求超时";
    const QString name = interfaceNameForUrl(url);
    if (isLinkLogUrl(url))
        m_linkLog->resend(false);
    if (!name.isEmpty())
        emit sendTimeOutInterface(name);
}
