#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "DataManager.h"
#include "LinkLogQueue.h"
#include "NetworkInterfaces.h"
#include "PublicIpLookup.h"
#include "QReplyTimeout.h"
#include "Redaction.h"
#include "ReplyLog.h"
#include "ReplySizeLimit.h"
#include "RequestChannel.h"
#include "SecureUrl.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

VoHttpManager::VoHttpManager(QObject *parent) : QObject(parent)
{
    m_clock.start();
    // API traffic never goes through a system or VPN proxy.
    m_network = new QNetworkAccessManager(this);
    m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    m_dataManager = DataManager::getInstance();
    // Requests carry the session: they go nowhere a configured base could be read on the way.
    const QString configuredBase = m_dataManager->getDomainName();
    const QString problem = SecureUrl::baseProblem(configuredBase);
    if (problem.isEmpty()) {
        m_apiBase = configuredBase;
    } else {
        qCWarning(lcApi).noquote() << "configured API base refused, no request is sent until discovery finds one:"
                             << ReplyLog::text(configuredBase) << "-" << problem;
    }
    m_publicIpLookup = new PublicIpLookup(AppConfig::instance().value(AppConfig::PublicIpUrl),
                                          [this](const QString &url) { httpRequestDirect(url); }, this);
    connect(m_publicIpLookup, &PublicIpLookup::proxyChecked, this, &VoHttpManager::sendGetIpIsProxyIp);
    connect(m_publicIpLookup, &PublicIpLookup::reachabilityChecked, this, &VoHttpManager::sendRequestUrlStatus);
    m_linkLog = new LinkLogQueue([this](const LinkLogQueue::Fields &fields) { sendForm(ServerPushConnectState, fields); },
                                 this);
    connect(m_linkLog, &LinkLogQueue::pushed, this, &VoHttpManager::sendPushLinkLogStatus);

    rememberSecrets();

    m_osVersion = QSysInfo::productType() + QSysInfo::productVersion();
    qCInfo(lcApi) << "操作系统版本:" << m_osVersion;

    const QStringList macs = NetworkInterfaces::macAddresses();
    if (!macs.isEmpty()) {
        qCInfo(lcApi) << "macAddressList size :" << macs.size();
        m_macAddress = macs.first();
        qCInfo(lcApi) << "mac:" << m_macAddress;
        qCInfo(lcApi) << "macAddressMd5:"
                << QCryptographicHash::hash(m_macAddress.toUtf8(), QCryptographicHash::Md5).toHex();
    }

    qCInfo(lcApi) << "获取公网IP";
    m_publicIpLookup->request();
}

VoHttpManager::~VoHttpManager() = default;

QString VoHttpManager::endpointUrl(Endpoint id) const
{
    return m_apiBase + QLatin1String(endpoint(id).path);
}

bool VoHttpManager::getStatus()
{
    return m_replyArrived;
}

void VoHttpManager::addFormField(QHttpMultiPart *multiPart, const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString(QStringLiteral("form-data; name=\"") + name + QLatin1Char('"')));
    part.setBody(value.toUtf8());
    multiPart->append(part);
}

QHttpMultiPart *VoHttpManager::buildForm(const QList<QPair<QString, QString>> &fields)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &field : fields)
        addFormField(multiPart, field.first, field.second);
    return multiPart;
}

void VoHttpManager::sendForm(Endpoint id, const QList<QPair<QString, QString>> &fields)
{
    // A password typed for this request is as secret as the stored one.
    QStringList secrets;
    for (const auto &field : fields) {
        if (Redaction::secretKeys().contains(field.first))
            secrets << field.second;
    }
    Redaction::rememberSecrets(secrets);
    httpRequestFormdate(endpointUrl(id), buildForm(fields));
}

void VoHttpManager::rememberSecrets(const QStringList &more)
{
    const UserInfo user = m_dataManager->getUserInfo();
    Redaction::rememberSecrets(QStringList{user.session, user.radiusPass, m_dataManager->getUserPassword()} + more);
}

QNetworkReply *VoHttpManager::postSigned(const QString &url, QHttpMultiPart *multiPart,
                                         const QByteArray &jsonBody, bool withTimeout)
{
    m_replyArrived = false;
    if (!SecureUrl::isAllowed(QUrl(url))) {
        qCInfo(lcApi).noquote() << "request not sent, the address is not HTTPS:" << url;
        delete multiPart;
        // Reported like a request that failed on its way, once the caller has returned.
        QTimer::singleShot(0, this, [this, url]() {
            handleHttpError(url, 0);
            if (isLinkLogUrl(url))
                m_linkLog->resend(true);
        });
        return nullptr;
    }
    QNetworkRequest request = signedRequest(url);
    if (!multiPart)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));

    QNetworkAccessManager *network = channelFor(replyLimit(ReplyKind::Api));
    QNetworkReply *reply = multiPart ? network->post(request, multiPart) : network->post(request, jsonBody);
    if (!reply) {
        delete multiPart;
        return nullptr;
    }
    // The multipart is read while the request is sent; it goes with its reply.
    if (multiPart)
        multiPart->setParent(reply);
    connect(reply, &QNetworkReply::finished, this, &VoHttpManager::replyReadyRead);
    attachChannel(reply);
    new ReplySizeLimit(reply, replyLimit(ReplyKind::Api));
    if (withTimeout)
        armTimeout(reply, url);
    return reply;
}

QNetworkRequest VoHttpManager::signedRequest(const QString &url)
{
    QNetworkRequest request = plainRequest(url);
    createHttpHeader(request);
    return request;
}

QNetworkRequest VoHttpManager::plainRequest(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    // Without it Qt asks for gzip and inflates the whole answer before anyone sees a byte:
    // a small body could then fill the memory long before a size limit is checked.
    request.setRawHeader("Accept-Encoding", "identity");
    // Every request goes out on a connection of its own, so none rides on one opened before
    // the route changed (a VPN that came up). Clearing the manager's connection cache instead
    // would cancel every other request in flight.
    request.setRawHeader("Connection", "close");
    return request;
}

QNetworkAccessManager *VoHttpManager::channelFor(qint64 maxBytes)
{
    // Headers, and for HTTPS the encryption, come on top of the body.
    constexpr qint64 kSlack = 1024 * 1024;
    auto *channel = new RequestChannel(maxBytes + kSlack, this);
    if (channel->network())
        return channel->network();
    delete channel;
    return m_network;
}

void VoHttpManager::attachChannel(QNetworkReply *reply)
{
    if (auto *channel = qobject_cast<RequestChannel *>(reply->manager()->parent()))
        channel->attach(reply);
}

void VoHttpManager::armTimeout(QNetworkReply *reply, const QString &url)
{
    auto *guard = new QReplyTimeout(reply, AppConfig::instance().intValue(AppConfig::RequestTimeoutMs));
    connect(guard, &QReplyTimeout::timeout, this, [this, url, reply]() {
        handleTimeout(url);
        // Unhook first: aborting the reply finishes it, and that must not reach the dispatcher.
        disconnect(reply, &QNetworkReply::finished, this, &VoHttpManager::replyReadyRead);
        reply->deleteLater();
        RequestChannel::closeFor(reply);
        reply->abort();
    });
}

void VoHttpManager::httpRequestFormdate(QString interfaceUrl, QHttpMultiPart *post_data)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    postSigned(interfaceUrl, post_data ? post_data : new QHttpMultiPart(QHttpMultiPart::FormDataType));
}

void VoHttpManager::httpRequestJson(QString interfaceUrl, QString post_data)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    postSigned(interfaceUrl, nullptr, post_data.toUtf8());
}

void VoHttpManager::httpRequestDirect(QString interfaceUrl)
{
    m_replyArrived = false;
    const ReplyKind kind = directReplyKind(interfaceUrl);
    QNetworkReply *reply = channelFor(replyLimit(kind))->get(plainRequest(interfaceUrl));
    if (!reply)
        return;
    connect(reply, &QNetworkReply::finished, this, &VoHttpManager::replyReadyReadDirect);
    attachChannel(reply);
    new ReplySizeLimit(reply, replyLimit(kind));
    // A plain GET that takes too long is cancelled and reported like any failed one of its kind.
    auto *guard = new QReplyTimeout(reply, AppConfig::instance().intValue(AppConfig::RequestTimeoutMs));
    connect(guard, &QReplyTimeout::timeout, reply, [reply, interfaceUrl]() {
        qCWarning(lcApi).noquote() << interfaceUrl << "请求超时";
        RequestChannel::closeFor(reply);
        reply->abort();
    });
    if (kind == ReplyKind::Discovery)
        m_pendingDiscovery.append(reply);
}
