#include "VoHttpManager.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "ReplyLog.h"

#include <QDateTime>
#include <QDir>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>
#include <QtDebug>

namespace {

// Failed or unchanged lookups are repeated until this many have been counted.
constexpr int kMaxLookupRetries = 3;

QHttpMultiPart *fileForm(const char *fieldName, QFile *file)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"log.txt\"").arg(QLatin1String(fieldName)));
    part.setBodyDevice(file);
    file->setParent(multiPart);
    multiPart->append(part);
    return multiPart;
}

} // namespace

void VoHttpManager::requestWebAddress()
{
    httpRequestDirect(m_lookupUrl);
}

void VoHttpManager::resetGetMyIPNum()
{
    m_ipRetryCount = 0;
}

void VoHttpManager::scheduleLookupRetry()
{
    QTimer::singleShot(AppConfig::instance().intValue(AppConfig::PublicIpRetryMs), this,
                       &VoHttpManager::requestWebAddress);
}

void VoHttpManager::dealPublicIpReply(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "应答错误，则再次请求" << m_lookupUrl;
        ++m_ipRetryCount;
        if (m_ipRetryCount < kMaxLookupRetries)
            scheduleLookupRetry();
        else
            emit sendGetIpIsProxyIp(false, QStringLiteral(":") + QString::number(reply->error()) + m_lookupUrl,
                                    QStringLiteral("应答错误"));
        return;
    }

    const QByteArray body = reply->readAll();
    qInfo() << m_lookupUrl << "返回:" << ReplyLog::body(body);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject obj = doc.object();
    const QString ip = obj.value(QLatin1String("ip")).toString();

    if (m_firstLookup) {
        m_publicIp = ip;
        m_firstLookup = false;
        qInfo() << "本机公网IP:" << m_publicIp;
        return;
    }

    qInfo() << "获取代理的公网IP";
    if (ip == m_publicIp && m_ipRetryCount < kMaxLookupRetries) {
        qInfo() << "如果获取到的IP还是公网IP，则再次进行获取";
        ++m_ipRetryCount;
        scheduleLookupRetry();
        return;
    }

    m_proxyIp = ip;
    m_area = obj.value(QLatin1String("area")).toString();
    m_city = obj.value(QLatin1String("city")).toString();
    m_cityId = obj.value(QLatin1String("cityid")).toInt();
    m_country = obj.value(QLatin1String("country")).toString();
    m_isp = obj.value(QLatin1String("isp")).toString();
    m_province = obj.value(QLatin1String("province")).toString();
    requestUrl(m_dataManager->getTestUrl());
    emit sendGetIpIsProxyIp(ip != m_publicIp, QString::fromUtf8(body), ip);
}

void VoHttpManager::requestUrl(QString url)
{
    m_reachTime = 0;
    m_reachOk = false;
    m_reachStarted = true;
    m_reachStart = QDateTime::currentSecsSinceEpoch();
    httpRequestDirect(url);
}

void VoHttpManager::dealReachabilityReply(QNetworkReply *reply)
{
    const QString url = reply->url().toString();
    if (reply->error() != QNetworkReply::NoError) {
        m_reachOk = false;
        qWarning() << "访问" << url << "失败";
        emit sendRequestUrlStatus(false);
        return;
    }
    qInfo() << "访问" << url << "成功";
    m_reachOk = true;
    m_reachTime = QDateTime::currentSecsSinceEpoch();
    emit sendRequestUrlStatus(true);
}

void VoHttpManager::uploadClientRunLog()
{
    qInfo() << "上传日志到服务器";
    httpUploadFile(endpointUrl(ServerUploadClientRunLog), m_operating.getCurrentPath() + QStringLiteral("/log.txt"));
}

void VoHttpManager::httpUploadFile(QString interfaceUrl, QString logPath)
{
    qInfo() << "接口请求:" << interfaceUrl;
    qInfo() << "logPath:" << logPath;
    auto *file = new QFile(logPath);
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning() << "文件打开失败" << logPath;
        delete file;
        return;
    }
    m_uploadFile = file;
    postSigned(interfaceUrl, fileForm("log", file));
}

void VoHttpManager::uploadLog(QString interfaceUrl)
{
    qInfo() << "接口请求:" << interfaceUrl;
    auto *file = new QFile(QDir::current().filePath(QStringLiteral("log.txt")));
    file->open(QIODevice::ReadOnly);
    postSigned(interfaceUrl, fileForm("file", file), QByteArray(), false);
}

void VoHttpManager::dealUploadClientRunLog(const QJsonObject &obj)
{
    qInfo().noquote() << "upload file finished:" << ReplyLog::json(obj);
    const bool uploaded = obj.value(QLatin1String("code")).toInt() == 1;
    if (m_uploadFile) {
        m_uploadFile->flush();
        m_uploadFile->close();
        if (uploaded)
            m_uploadFile->remove();
    }
    // The file object itself belongs to the multipart of its request and goes with it.
    m_uploadFile.clear();
    if (uploaded) {
        qInfo() << "上传日志文件成功";
        emit sendUploadClientLog(true);
    } else {
        emit sendUploadClientLog(false);
    }
}
