#include "VoHttpManager.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "QReplyTimeout.h"
#include "ReplySizeLimit.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QUrl>
#include <QtDebug>

VoHttpManager::VoHttpManager(QObject *parent) : QObject(parent)
{
    // API traffic never goes through a system or VPN proxy.
    m_network = new QNetworkAccessManager(this);
    m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    m_dataManager = DataManager::getInstance();
    m_apiBase = m_dataManager->getDomainName();
    m_lookupUrl = AppConfig::instance().value(AppConfig::PublicIpUrl);

    m_osVersion = QSysInfo::productType() + QSysInfo::productVersion();
    qInfo() << "操作系统版本:" << m_osVersion;

    const QStringList macs = m_operating.getMacAddressList();
    if (!macs.isEmpty()) {
        qInfo() << "macAddressList size :" << macs.size();
        m_macAddress = macs.first();
        qInfo() << "mac:" << m_macAddress;
        qInfo() << "macAddressMd5:"
                << QCryptographicHash::hash(m_macAddress.toUtf8(), QCryptographicHash::Md5).toHex();
    }

    qInfo() << "获取公网IP";
    httpRequestDirect(m_lookupUrl);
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
    httpRequestFormdate(endpointUrl(id), buildForm(fields));
}

QNetworkReply *VoHttpManager::postSigned(const QString &url, QHttpMultiPart *multiPart,
                                         const QByteArray &jsonBody, bool withTimeout)
{
    m_replyArrived = false;
    QNetworkRequest request = signedRequest(url);
    if (!multiPart)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));

    QNetworkReply *reply = multiPart ? m_network->post(request, multiPart)
                                     : m_network->post(request, jsonBody);
    if (!reply) {
        delete multiPart;
        return nullptr;
    }
    // The multipart is read while the request is sent; it goes with its reply.
    if (multiPart)
        multiPart->setParent(reply);
    connect(reply, &QNetworkReply::finished, this, &VoHttpManager::replyReadyRead);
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

void VoHttpManager::armTimeout(QNetworkReply *reply, const QString &url)
{
    auto *guard = new QReplyTimeout(reply, AppConfig::instance().intValue(AppConfig::RequestTimeoutMs));
    connect(guard, &QReplyTimeout::timeout, this, [this, url, reply]() {
        handleTimeout(url);
        // Unhook first: closing the reply finishes it, and that must not reach the dispatcher.
        disconnect(reply, &QNetworkReply::finished, this, &VoHttpManager::replyReadyRead);
        reply->deleteLater();
        reply->close();
    });
}

void VoHttpManager::httpRequestFormdate(QString interfaceUrl, QHttpMultiPart *post_data)
{
    qInfo() << "接口请求:" << interfaceUrl;
    postSigned(interfaceUrl, post_data ? post_data : new QHttpMultiPart(QHttpMultiPart::FormDataType));
}

void VoHttpManager::httpRequestJson(QString interfaceUrl, QString post_data)
{
    qInfo() << "接口请求:" << interfaceUrl;
    postSigned(interfaceUrl, nullptr, post_data.toUtf8());
}

void VoHttpManager::httpRequestDirect(QString interfaceUrl)
{
    m_replyArrived = false;
    QNetworkReply *reply = m_network->get(plainRequest(interfaceUrl));
    if (!reply)
        return;
    connect(reply, &QNetworkReply::finished, this, &VoHttpManager::replyReadyReadDirect);
    const ReplyKind kind = directReplyKind(interfaceUrl);
    new ReplySizeLimit(reply, replyLimit(kind));
    // A plain GET that takes too long is cancelled and reported like any failed one of its kind.
    auto *guard = new QReplyTimeout(reply, AppConfig::instance().intValue(AppConfig::RequestTimeoutMs));
    connect(guard, &QReplyTimeout::timeout, reply, [reply, interfaceUrl]() {
        qWarning().noquote() << interfaceUrl << "请求超时";
        reply->abort();
    });
    if (kind == ReplyKind::Discovery)
        m_pendingDiscovery.append(reply);
}
