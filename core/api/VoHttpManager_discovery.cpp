#include "VoHttpManager.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "DiscoveryCodec.h"

#include <QNetworkReply>
#include <QtDebug>

#include <algorithm>

QString VoHttpManager::decodeDomainText(const QByteArray &fileText)
{
    return DiscoveryCodec::decode(fileText, AppConfig::instance().value(AppConfig::SignKey).toUtf8());
}

void VoHttpManager::getDomainNameFromWeb()
{
    const QStringList urls = AppConfig::instance().discoveryUrls();
    for (const QString &url : urls)
        httpRequestDirect(url);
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
    qInfo() << "请求网页-------------------->" << url;
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().nospace() << "====>应答错误:" << reply->error() << "><code:"
                             << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << ">";
    }

    switch (directReplyKind(url)) {
    case ReplyKind::PublicIp:
        dealPublicIpReply(reply);
        break;
    case ReplyKind::Discovery:
        dealDiscoveryReply(reply);
        break;
    default:
        dealReachabilityReply(reply);
        break;
    }
    reply->deleteLater();
}

VoHttpManager::ReplyKind VoHttpManager::directReplyKind(const QString &url) const
{
    if (!m_lookupUrl.isEmpty() && url.contains(m_lookupUrl))
        return ReplyKind::PublicIp;
    if (url.contains(QLatin1String("cookie.txt")))
        return ReplyKind::Discovery;
    return ReplyKind::Reachability;
}

void VoHttpManager::dealDiscoveryReply(QNetworkReply *reply)
{
    // A failed copy is only logged (above); the other copies are still awaited.
    if (reply->error() != QNetworkReply::NoError)
        return;

    const QString base = decodeDomainText(reply->readAll());
    m_apiBase = base;
    m_dataManager->setDomainName(base);
    qInfo() << "域名:" << base;

    // The first good copy wins: the others finish unheard and are freed when they do.
    for (const QPointer<QNetworkReply> &other : qAsConst(m_pendingDiscovery)) {
        if (!other || other == reply)
            continue;
        disconnect(other, &QNetworkReply::finished, this, &VoHttpManager::replyReadyReadDirect);
        connect(other, &QNetworkReply::finished, other, &QObject::deleteLater);
        qInfo() << "replyReadyReadDirect disconnect------>" << other->url().toString();
    }
    m_pendingDiscovery.clear();
    emit domainNameFromWebStatus(true);
}
