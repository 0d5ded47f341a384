#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "PublicIpLookup.h"
#include "ReplyLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QNetworkReply>
#include <QtDebug>

namespace {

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
    m_publicIpLookup->request();
}

void VoHttpManager::resetGetMyIPNum()
{
    m_publicIpLookup->resetRetries();
}

void VoHttpManager::requestUrl(QString url)
{
    m_publicIpLookup->checkReachability(url);
}

QString VoHttpManager::publicIp() const
{
    return m_publicIpLookup->publicIp();
}

QString VoHttpManager::proxyIp() const
{
    return m_publicIpLookup->proxyIp();
}

int VoHttpManager::lookupRetryCount() const
{
    return m_publicIpLookup->retryCount();
}

bool VoHttpManager::reachabilityOk() const
{
    return m_publicIpLookup->reachabilityOk();
}

void VoHttpManager::uploadClientRunLog()
{
    qCInfo(lcApi) << "上传日志到服务器";
    httpUploadFile(endpointUrl(ServerUploadClientRunLog), QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()) + QStringLiteral("/log.txt"));
}

void VoHttpManager::httpUploadFile(QString interfaceUrl, QString logPath)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    qCInfo(lcApi) << "logPath:" << logPath;
    auto *file = new QFile(logPath);
    if (!file->open(QIODevice::ReadOnly)) {
        qCWarning(lcApi) << "文件打开失败" << logPath;
        delete file;
        return;
    }
    m_uploadFile = file;
    postSigned(interfaceUrl, fileForm("log", file));
}

void VoHttpManager::uploadLog(QString interfaceUrl)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    auto *file = new QFile(QDir::current().filePath(QStringLiteral("log.txt")));
    file->open(QIODevice::ReadOnly);
    postSigned(interfaceUrl, fileForm("file", file), QByteArray(), false);
}

void VoHttpManager::dealUploadClientRunLog(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "upload file finished:" << ReplyLog::json(obj);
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
        qCInfo(lcApi) << "上传日志文件成功";
        emit sendUploadClientLog(true);
    } else {
        emit sendUploadClientLog(false);
    }
}
