#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "DataManager.h"
#include "DiscoveryCodec.h"
#include "PublicIpLookup.h"
#include "ReplyLog.h"
#include "SecureUrl.h"

#include <QNetworkReply>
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
                       [](const QPointer<QNetworkReply> &reply) { return !reply.isNull(); });
}

void VoHttpManager::replyReadyReadDirect()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    m_replyArrived = true;
    m_pendingDiscovery.removeAll(reply);
    const QString url = reply->url().toString();
    qCInfo(lcApi) << "请求网页-------------------->" << url;
    const ReplyKind kind = directReplyKind(url);
    // Any answer, a redirect included, shows that a probed page is reachable.
    const QString failure = kind == ReplyKind::Reachability && reply->error() == QNetworkReply::NoError
        ? QString() : replyFailure(reply);
    if (!failure.isEmpty()) {
        qCWarning(lcApi).nospace() << "====>应答错误:" << reply->error() << "><code:"
                             << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << ">";
        qCWarning(lcApi).noquote() << "request failed:" << url << failure;
    }

    const bool ok = failure.isEmpty();
    switch (kind) {
    case ReplyKind::PublicIp:
        m_publicIpLookup->dealLookupReply(reply, ok);
        break;
    case ReplyKind::Discovery:
        dealDiscoveryReply(reply, ok);
        break;
    default:
        m_publicIpLookup->dealReachabilityReply(reply, ok);
        break;
    }
    reply->deleteLater();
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

void VoHttpManager::dealDiscoveryReply(QNetworkReply *reply, bool ok)
{
    // A failed copy is only logged (above); the other copies are still awaited.
    if (!ok)
        return;

    const QString base = decodeDomainText(reply->readAll());
    // A broken copy (a captive portal's page, a base that is not HTTPS) counts as failed.
    const QString problem = SecureUrl::baseProblem(base);
    if (!problem.isEmpty()) {
        qCWarning(lcApi).noquote() << "discovery copy ignored:" << reply->url().toString() << "-" << problem << ":"
                             << ReplyLog::text(base);
        return;
    }
    m_apiBase = base;
    m_dataManager->setDomainName(base);
    qCInfo(lcApi) << "域名:" << base;

    // The first good copy wins: the others finish unheard and are freed when they do.
    for (const QPointer<QNetworkReply> &other : qAsConst(m_pendingDiscovery)) {
        if (!other || other == reply)
            continue;
        disconnect(other, &QNetworkReply::finished, this, &VoHttpManager::replyReadyReadDirect);
        connect(other, &QNetworkReply::finished, other, &QObject::deleteLater);
        qCInfo(lcApi) << "replyReadyReadDirect disconnect------>" << other->url().toString();
    }
    m_pendingDiscovery.clear();
    emit domainNameFromWebStatus(true);
}
