#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "DataManager.h"
#include "DiscoveryCodec.h"
#include "PublicIpLookup.h"
#include "ReplyLog.h"
#include "SecureUrl.h"

#include <QUrl>
#include <QtDebug>

#include <algorithm>

QString VoHttpManager::decodeDomainText(const QByteArray &fileText)
{
    return DiscoveryCodec::decode(fileText, AppConfig::instance().value(AppConfig::SignKey).toUtf8());
}

void VoHttpManager::getDomainNameFromWeb()
{
    const QStringList urls = AppConfig::instance().discoveryUrls();
    for (const QString &url : urls) {
        // A copy read on its way could be changed on its way: it names where secrets go.
        if (!SecureUrl::isAllowed(QUrl(url))) {
            qCWarning(lcApi).noquote() << "discovery location skipped, not HTTPS:" << url;
            continue;
        }
        httpRequestDirect(url);
    }
}

bool VoHttpManager::isDiscovering() const
{
    return std::any_of(m_pendingDiscovery.begin(), m_pendingDiscovery.end(),
                       [](const QPointer<ApiCall> &call) { return call && call->isRunning(); });
}

void VoHttpManager::replyReadyReadDirect(ApiCall *call)
{
    m_replyArrived = true;
    m_pendingDiscovery.removeAll(call);
    const QString url = call->url();
    qCInfo(lcApi) << "请求网页-------------------->" << url;
    const ReplyKind kind = ReplyKind(call->kind());
    if (call->error() == ApiCall::TimeoutError)
        qCWarning(lcApi).noquote() << url << "请求超时";
    // Any answer, a redirect included, shows that a probed page is reachable.
    const QString failure = kind == ReplyKind::Reachability && call->error() == ApiCall::NoError
        ? QString() : replyFailure(call);
    if (!failure.isEmpty()) {
        qCWarning(lcApi).nospace() << "====>应答错误:" << int(call->error()) << "><code:" << call->httpStatus() << ">";
        qCWarning(lcApi).noquote() << "request failed:" << url << failure;
    }

    const bool ok = failure.isEmpty();
    switch (kind) {
    case ReplyKind::PublicIp:
        m_publicIpLookup->dealLookupReply(call, ok);
        break;
    case ReplyKind::Discovery:
        dealDiscoveryReply(call, ok);
        break;
    default:
        m_publicIpLookup->dealReachabilityReply(call, ok);
        break;
    }
}

VoHttpManager::ReplyKind VoHttpManager::directReplyKind(const QString &url) const
{
    const QString lookupUrl = m_publicIpLookup->lookupUrl();
    if (!lookupUrl.isEmpty() && url.contains(lookupUrl))
        return ReplyKind::PublicIp;
    if (url.contains(QLatin1String("cookie.txt")))
        return ReplyKind::Discovery;
    return ReplyKind::Reachability;
}

bool VoHttpManager::loopbackBasesConfigured()
{
    return SecureUrl::isLocalHost(QUrl(AppConfig::instance().value(AppConfig::ApiDomain)).host());
}

void VoHttpManager::dealDiscoveryReply(ApiCall *call, bool ok)
{
    // A failed copy is only logged (above); the other copies are still awaited.
    if (!ok)
        return;

    const QString base = decodeDomainText(call->body());
    // A broken copy (a captive portal's page, a base that is not HTTPS, one on this
    // machine or a private network) counts as failed.
    const bool local = loopbackBasesConfigured();
    const QString problem = local ? SecureUrl::baseProblem(base) : SecureUrl::discoveredBaseProblem(base);
    if (!problem.isEmpty()) {
        qCWarning(lcApi).noquote() << "discovery copy ignored:" << call->url() << "-" << problem << ":"
                             << ReplyLog::text(base);
        return;
    }
    m_apiBase = base;
    m_baseReach = local ? ApiCall::Reach::Secure : ApiCall::Reach::PublicHttps;
    m_dataManager->setDomainName(base);
    qCInfo(lcApi) << "域名:" << base;

    // The first good copy wins: the others end now, unheard.
    for (const QPointer<ApiCall> &other : qAsConst(m_pendingDiscovery)) {
        if (!other || other == call)
            continue;
        disconnect(other, &ApiCall::finished, this, &VoHttpManager::replyReadyReadDirect);
        qCInfo(lcApi) << "replyReadyReadDirect disconnect------>" << other->url();
        other->abort();
    }
    m_pendingDiscovery.clear();
    emit domainNameFromWebStatus(true);
}
