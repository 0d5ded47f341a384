/*
 * Forwards public-IP lookup and reachability queries to the PublicIpLookup member, and uploads the
 * program's log file as a multipart form through postSigned. An upload opens the file read-only,
 * puts it in the form and makes it a child of the returned call, so it lives as long as the
 * request; when no call comes back it is deleted at once. The reply handler closes the file kept
 * in m_uploadFile, deletes it from disk only when the server's code is 1, and reports the outcome
 * through sendUploadClientLog.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "PublicIpLookup.h"
#include "ReplyLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QtDebug>

namespace {

// Builds a one-file form: the part named fieldName always carries the file name log.txt and the
// type text/plain, whatever the file's real path.
ApiForm fileForm(const char *fieldName, QFile *file)
{
    ApiForm form;
    form.addFile(QLatin1String(fieldName), file, QStringLiteral("log.txt"), "text/plain");
    return form;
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
    // The log is looked up as log.txt in the program's folder, with forward slashes, unlike
    // uploadLog, which uses the current directory.
    httpUploadFile(endpointUrl(ServerUploadClientRunLog), QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()) + QStringLiteral("/log.txt"));
}

void VoHttpManager::httpUploadFile(QString interfaceUrl, QString logPath)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    qCInfo(lcApi) << "logPath:" << logPath;
    auto *file = new QFile(logPath);
    // A log that cannot be opened ends the upload with no request sent and no sendUploadClientLog
    // signal.
    if (!file->open(QIODevice::ReadOnly)) {
        qCWarning(lcApi) << "文件打开失败" << logPath;
        delete file;
        return;
    }
    // Kept so that dealUploadClientRunLog can close the file and, on success, remove it once the
    // reply arrives.
    m_uploadFile = file;
    const ApiForm form = fileForm("log", file);
    // The file is read while the request is sent; it goes with its call.
    if (ApiCall *call = postSigned(interfaceUrl, endpointIndexForUrl(interfaceUrl), &form))
        file->setParent(call);
    else
        delete file;
}

void VoHttpManager::uploadLog(QString interfaceUrl)
{
    qCInfo(lcApi) << "接口请求:" << interfaceUrl;
    auto *file = new QFile(QDir::current().filePath(QStringLiteral("log.txt")));
    file->open(QIODevice::ReadOnly);
    const ApiForm form = fileForm("file", file);
    // m_uploadFile is not set here, so dealUploadClientRunLog never closes or removes this file.
    if (ApiCall *call = postSigned(interfaceUrl, endpointIndexForUrl(interfaceUrl), &form, QByteArray(), false))
        file->setParent(call);
    else
        delete file;
}

void VoHttpManager::dealUploadClientRunLog(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "upload file finished:" << ReplyLog::json(obj);
    // Only a code of exactly 1 counts as uploaded; a missing or any other code reads as a failure.
    const bool uploaded = obj.value(QLatin1String("code")).toInt() == 1;
    if (m_uploadFile) {
        m_uploadFile->flush();
        m_uploadFile->close();
        if (uploaded)
            m_uploadFile->remove();
    }
    // The file object itself belongs to the call of its request and goes with it.
    m_uploadFile.clear();
    if (uploaded) {
        qCInfo(lcApi) << "上传日志文件成功";
        emit sendUploadClientLog(true);
    } else {
        emit sendUploadClientLog(false);
    }
}
