/*
 * Sets up the API client and sends its requests. The constructor keeps the configured API base
 * only when SecureUrl::baseProblem finds nothing wrong with it. It then connects the public-IP
 * lookup and the connection-log queue to this client's own request paths, registers the stored
 * secrets for log masking, reads the OS name and first MAC address, and starts the public-IP
 * lookup. Every signed request passes through postSigned, which refuses addresses SecureUrl does
 * not allow and routes replies to replyReadyRead. httpRequestDirect sends the unsigned calls, and
 * each kind's reach follows from the URL.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "CurlTransport.h"
#include "DataManager.h"
#include "LinkLogQueue.h"
#include "NetworkInterfaces.h"
#include "PublicIpLookup.h"
#include "Redaction.h"
#include "ReplyLog.h"
#include "SecureUrl.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

VoHttpManager::VoHttpManager(QObject *parent) : QObject(parent)
{
    // Started first so that ageMs counts from the very start of construction.
    m_clock.start();
    m_transport = new CurlTransport(this);

    m_dataManager = DataManager::getInstance();
    // Requests carry the session: they go nowhere a configured base could be read on the way.
    const QString configuredBase = m_dataManager->getDomainName();
    const QString problem = SecureUrl::baseProblem(configuredBase);
    // On refusal m_apiBase stays empty, so postSigned treats no URL as being on the base.
    if (problem.isEmpty()) {
        m_apiBase = configuredBase;
    } else {
        qCWarning(lcApi).noquote() << "configured API base refused, no request is sent until discovery finds one:"
                             << ReplyLog::text(configuredBase) << "-" << problem;
    }
    // The lookup sends its requests through httpRequestDirect, so their replies return by
    // replyReadyReadDirect; its two results are relayed unchanged as this client's signals.
    m_publicIpLookup = new PublicIpLookup(AppConfig::instance().value(AppConfig::PublicIpUrl),
                                          [this](const QString &url) { httpRequestDirect(url); }, this);
    connect(m_publicIpLookup, &PublicIpLookup::proxyChecked, this, &VoHttpManager::sendGetIpIsProxyIp);
    connect(m_publicIpLookup, &PublicIpLookup::reachabilityChecked, this, &VoHttpManager::sendRequestUrlStatus);
    // Each queued connection-log entry is posted as a ServerPushConnectState form; the queue's
    // pushed signal is relayed as sendPushLinkLogStatus.
    m_linkLog = new LinkLogQueue([this](const LinkLogQueue::Fields &fields) { sendForm(ServerPushConnectState, fields); },
                                 this);
    connect(m_linkLog, &LinkLogQueue::pushed, this, &VoHttpManager::sendPushLinkLogStatus);

    // Done before any request goes out, so the stored session and passwords are masked from the
    // first log line on.
    rememberSecrets();

    m_osVersion = QSysInfo::productType() + QSysInfo::productVersion();
    qCInfo(lcApi) << "操作系统版本:" << m_osVersion;

    const QStringList macs = NetworkInterfaces::macAddresses();
    // Only the first address is kept; with none, m_macAddress stays empty. The MD5 is logged, not
    // stored.
    if (!macs.isEmpty()) {
        qCInfo(lcApi) << "macAddressList size :" << macs.size();
        m_macAddress = macs.first();
        qCInfo(lcApi) << "mac:" << m_macAddress;
        qCInfo(lcApi) << "macAddressMd5:"
                << QCryptographicHash::hash(m_macAddress.toUtf8(), QCryptographicHash::Md5).toHex();
    }

    qCInfo(lcApi) << "获取公网IP";
    // Each instance issues a lookup as soon as it is made.
    m_publicIpLookup->request();
}

VoHttpManager::~VoHttpManager() = default;

QString VoHttpManager::endpointUrl(Endpoint id) const
{
    // Plain concatenation: with an empty base the result is just the path.
    return m_apiBase + QLatin1String(endpoint(id).path);
}

bool VoHttpManager::getStatus()
{
    // postSigned and httpRequestDirect clear this at every send, so it can only speak for the
    // latest request.
    return m_replyArrived;
}

void VoHttpManager::addFormField(ApiForm &form, const QString &name, const QString &value)
{
    form.addField(name, value);
}

ApiForm VoHttpManager::buildForm(const QList<QPair<QString, QString>> &fields)
{
    ApiForm form;
    for (const auto &field : fields)
        form.addField(field.first, field.second);
    return form;
}

void VoHttpManager::sendForm(Endpoint id, const QList<QPair<QString, QString>> &fields)
{
    // A password typed for this request is as secret as the stored one.
    QStringList secrets;
    // A field whose name is listed by Redaction::secretKeys has its value masked before the URL is
    // logged or the form is sent.
    for (const auto &field : fields) {
        if (Redaction::secretKeys().contains(field.first))
            secrets << field.second;
    }
    Redaction::rememberSecrets(secrets);
    const QString url = endpointUrl(id);
    qCInfo(lcApi) << "接口请求:" << url;
    const ApiForm form = buildForm(fields);
    // The endpoint is passed as given, not derived from the URL, so the reply reaches the handler
    // of `id` whatever the base is by then.
    postSigned(url, id, &form);
}

void VoHttpManager::rememberSecrets(const QStringList &more)
{
    const UserInfo user = m_dataManager->getUserInfo();
    Redaction::rememberSecrets(QStringList{user.session, user.radiusPass, m_dataManager->getUserPassword()} + more);
}

ApiCall *VoHttpManager::postSigned(const QString &url, int endpoint, const ApiForm *form, const QByteArray &jsonBody,
                                   bool withTimeout)
{
    m_replyArrived = false;
    // Refused requests never reach the transport; the caller gets nullptr.
    if (!SecureUrl::isAllowed(QUrl(url))) {
        qCInfo(lcApi).noquote() << "request not sent, the address is not HTTPS:" << url;
        // Reported like a request that failed on its way, once the caller has returned.
        QTimer::singleShot(0, this, [this, endpoint]() {
            handleHttpError(endpoint, 0);
            if (endpoint == ServerPushConnectState)
                m_linkLog->resend(true);
        });
        return nullptr;
    }
    auto *call = new ApiCall(m_transport, url, this);
    call->setEndpoint(endpoint);
    call->setKind(int(ReplyKind::Api));
    // The base's own rule; a URL given for another host is held to the secure one.
    const bool onBase = !m_apiBase.isEmpty() && url.startsWith(m_apiBase + QLatin1Char('/'));
    call->setReach(onBase ? m_baseReach : ApiCall::Reach::Secure);
    call->setHeaders(createHttpHeader());
    if (form)
        call->setForm(*form);
    else
        call->setJsonBody(jsonBody);
    call->setSizeLimit(replyLimit(ReplyKind::Api));
    // With withTimeout false no time-out is set on the call.
    if (withTimeout)
        call->setTimeoutMs(AppConfig::instance().intValue(AppConfig::RequestTimeoutMs));
    connect(call, &ApiCall::finished, this, &VoHttpManager::replyReadyRead);
    call->start();
    return call;
}

QList<RequestSignature::Header> VoHttpManager::signedHeaders()
{
    return createHttpHeader();
}

void VoHttpManager::httpRequestFormdate(QString interfaceUrl, ApiForm post_data)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    // endpointIndexForUrl matches the URL against the base of this moment; a URL naming no
    // endpoint yields -1.
    postSigned(interfaceUrl, endpointIndexForUrl(interfaceUrl), &post_data);
}

void VoHttpManager::httpRequestJson(QString interfaceUrl, QString post_data)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    // A null form selects the JSON body in postSigned.
    postSigned(interfaceUrl, endpointIndexForUrl(interfaceUrl), nullptr, post_data.toUtf8());
}

void VoHttpManager::httpRequestDirect(QString interfaceUrl)
{
    m_replyArrived = false;
    const ReplyKind kind = directReplyKind(interfaceUrl);
    auto *call = new ApiCall(m_transport, interfaceUrl, this);
    call->setKind(int(kind));
    // The lookup and the probe carry no secret and may be plain HTTP anywhere; a discovery
    // copy names where secrets go, so it comes over HTTPS (or from this machine).
    call->setReach(kind == ReplyKind::Discovery ? ApiCall::Reach::Secure : ApiCall::Reach::Any);
    call->setSizeLimit(replyLimit(kind));
    // Unlike postSigned, these calls always get the request time-out.
    call->setTimeoutMs(AppConfig::instance().intValue(AppConfig::RequestTimeoutMs));
    connect(call, &ApiCall::finished, this, &VoHttpManager::replyReadyReadDirect);
    // Only discovery calls are tracked, so the first good copy can silence the rest.
    if (kind == ReplyKind::Discovery)
        m_pendingDiscovery.append(call);
    call->start();
}
