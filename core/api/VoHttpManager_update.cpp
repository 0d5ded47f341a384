/*
 * Handles update checks and downloads: the server's full-update and hot-update replies are stored
 * through the data manager, and the digest and signature each reply announces are recorded under
 * its URL. httpRequestFile then picks the file name by download type (0 full installer package, 1
 * client, 2 protocol engine) and by system, and starts a SafeDownload bounded by the configured
 * size limit, stall time and deadline. Only one download is current at a time: a newer request
 * cancels the running one. Progress and completion are forwarded only from the current download,
 * with type 0 using its own signals.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "DataManager.h"
#include "ReplyLog.h"
#include "SafeDownload.h"

#include <QJsonObject>
#include <QUrl>
#include <QtDebug>

namespace {

// One row per download type, indexed by the type: the file name written on Windows and on Linux,
// and the kind of release signature the download must carry.
struct DownloadTarget {
    const char *windowsName;
    const char *linuxName;
    ReleaseSignature::Kind kind;
};
// By download type: a full installer package, a new client, a new protocol engine.
const DownloadTarget kTargets[] = {
    {"OrvInstall.exe", "OrvInstall.run", ReleaseSignature::Package},
    {"ORVTemp.exe", "ORVTemp", ReleaseSignature::Client},
    {"zarn2winTemp.exe", "zarn2linuxTemp", ReleaseSignature::ProtocolEngine},
};
// The number of rows of kTargets (3); downloadFileName checks the type against it.
constexpr int kTargetCount = int(sizeof(kTargets) / sizeof(kTargets[0]));

// The digest an update reply may carry for its file, as lowercase hex.
QByteArray announcedDigest(const QJsonObject &data)
{
    // A missing or non-text sha256 yields an empty array, which announceDownload does not record.
    return data.value(QLatin1String("sha256")).toString().trimmed().toLower().toLatin1();
}

QByteArray announcedSignature(const QJsonObject &data)
{
    // Unlike the digest, the signature keeps its case, and it is recorded even when empty.
    return data.value(QLatin1String("signature")).toString().trimmed().toLatin1();
}

} // namespace

QString VoHttpManager::downloadFileName(int type, bool linuxSystem)
{
    // A type outside 0 to kTargetCount-1 gives an empty name, which httpRequestFile reports as an
    // unknown download type.
    if (type < 0 || type >= kTargetCount)
        return QString();
    return QLatin1String(linuxSystem ? kTargets[type].linuxName : kTargets[type].windowsName);
}

void VoHttpManager::announceDownload(const QString &url, const QByteArray &sha256Hex, const QByteArray &signature)
{
    // An empty digest leaves any earlier digest for the same URL in place, while the signature is
    // always overwritten, so a reply without one resets the URL's signature to empty.
    if (!sha256Hex.isEmpty())
        m_announcedDigests.insert(url, sha256Hex);
    m_announcedSignatures.insert(url, signature);
}

bool VoHttpManager::isDownloading() const
{
    // False when no download is current, which includes after onFinished has released it.
    return m_download && m_download->isRunning();
}

void VoHttpManager::checkUpdate()
{
    sendForm(SystemUpdateInfo, {});
}

void VoHttpManager::dealUpdateInfo(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealUpdateInfo json:" << ReplyLog::json(obj);
    // A non-zero code emits updateInfoStatus with the versions the data manager already holds,
    // empty content and force false.
    if (obj.value(QLatin1String("code")).toInt() != 0) {
        emit updateInfoStatus(true, true, false, m_dataManager->getSoftShowVersion(), QString(),
                              m_dataManager->getSoftVersion());
        return;
    }
    const QJsonObject data = obj.value(QLatin1String("data")).toObject();
    // A successful reply with no data object emits nothing at all.
    if (data.isEmpty())
        return;

    UpdateInfo info;
    // Only the text "true" forces; the JSON boolean reads as no text.
    info.isForce = data.value(QLatin1String("force")).toString() == QLatin1String("true");
    // Spaces are stripped from the URL, and the stripped text is the key the digest and signature
    // are recorded under, so a later download must be given that same text to find them.
    info.updateUrl = data.value(QLatin1String("url")).toString().remove(QLatin1Char(' '));
    // A missing or non-numeric version reads as 0, giving the text "0".
    info.version = QString::number(data.value(QLatin1String("version")).toInt());
    info.versionShow = data.value(QLatin1String("version_show")).toString();

    m_dataManager->setUpdateInfo(info);
    // A failed write is only logged: the info stays in memory and the update is still marked as
    // needed.
    if (!m_dataManager->writeUpdateInfoToFile(info))
        qCWarning(lcApi) << "UpdateInfo.json not written";
    m_dataManager->setIsNeedUpdate(true);
    announceDownload(info.updateUrl, announcedDigest(data), announcedSignature(data));
    qCInfo(lcApi).noquote() << "-->修改后的版本号:" << info.version + QStringLiteral("  ") + info.versionShow;

    emit updateInfoStatus(true, false, info.isForce, info.versionShow,
                          data.value(QLatin1String("content")).toString(),
                          QString::number(data.value(QLatin1String("version")).toInt()));
}

void VoHttpManager::checkIsNeedHotUpdate()
{
    sendForm(SystemHotUpdate, {});
}

void VoHttpManager::dealHotUpdate(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealHotUpdate json:" << ReplyLog::json(obj);
    if (obj.value(QLatin1String("code")).toInt() != 0) {
        // A non-zero code reports failure with type -1 and leaves the stored versions untouched.
        emit hotUpdateStatus(false, -1);
        return;
    }
    const QJsonObject data = obj.value(QLatin1String("data")).toObject();
    if (data.isEmpty())
        return;

    const QString version = QString::number(data.value(QLatin1String("version")).toInt());
    const QString versionShow = data.value(QLatin1String("version_show")).toString();
    // The versions are stored before the type is checked, so a reply whose type leads to no
    // download still updates them.
    m_dataManager->setSoftVersion(version);
    m_dataManager->setSoftShowVersion(versionShow);
    qCInfo(lcApi).noquote() << "修改后的版本号:" << version + QStringLiteral("  ") + versionShow;

    const QString url = data.value(QLatin1String("url")).toString();
    const int type = data.value(QLatin1String("type")).toInt();
    emit hotUpdateStatus(true, type);
    if (type == 1)
        qCInfo(lcApi) << "进行热更新主程序";
    else if (type == 2)
        qCInfo(lcApi) << "进行热更新协议程序";
    // Only types 1 and 2 lead to a download here; type 0, the full package, is reached only
    // through downloadUpdateFile.
    if (type != 1 && type != 2)
        return;
    announceDownload(url, announcedDigest(data), announcedSignature(data));
    httpRequestFile(url, type);
}

void VoHttpManager::downloadUpdateFile(QString url)
{
    // Type 0 selects the full installer package and the "All" progress and success signals.
    httpRequestFile(url, 0);
}

void VoHttpManager::httpRequestFile(QString interfaceUrl, int type)
{
    const QString installPath = m_dataManager->getInstallPath();
    qCInfo(lcApi).noquote() << "getInstallPath:" << installPath << " type:" << type << " url:" << interfaceUrl;

    const QString name = downloadFileName(type, m_dataManager->getSystemType() == QLatin1String("linux"));
    if (name.isEmpty()) {
        emit sendDownloadFileFailed(type, QStringLiteral("unknown download type"));
        return;
    }
    // With no install path the name stays relative, so the file is written into the current
    // directory.
    const QString target = installPath.isEmpty() ? name : installPath + QLatin1Char('/') + name;

    const AppConfig &config = AppConfig::instance();
    // The limit is in megabytes and is widened to 64 bits before multiplying; the default 1024
    // gives 1073741824 bytes.
    const qint64 limit = qint64(config.intValue(AppConfig::DownloadLimitMb)) * 1024 * 1024;
    auto *download = new SafeDownload(m_transport, QUrl(interfaceUrl), target, m_announcedDigests.value(interfaceUrl),
                                      limit, config.intValue(AppConfig::DownloadStallMs),
                                      config.intValue(AppConfig::DownloadDeadlineMs), this);
    // type lies within kTargets here, since an out-of-range type already returned above with an
    // empty name. A URL with no announced signature passes an empty array.
    download->requireSignature(kTargets[type].kind, m_announcedSignatures.value(interfaceUrl));
    // A download that cannot start is deleted at once and reported; the current download, if any,
    // keeps running.
    if (!download->start()) {
        const QString reason = download->errorString();
        qCWarning(lcApi).noquote() << "download not started:" << reason;
        delete download;
        emit sendDownloadFileFailed(type, reason);
        return;
    }

    // The newest request wins: a running download is dropped with its temporary file. It may
    // be the sender of the signal that led here, so it is freed later.
    SafeDownload *previous = m_download;
    const int previousType = m_downloadType;
    m_download = download;
    m_downloadType = type;
    // The new download's total starts from zero until its first progress report.
    m_downloadTotal = 0;
    connect(download, &SafeDownload::progress, this, &VoHttpManager::onDownloadProgress);
    connect(download, &SafeDownload::finished, this, &VoHttpManager::onFinished);
    if (previous) {
        const QString reason = QStringLiteral("replaced by a later download");
        // Disconnected before cancelling, so nothing it emits while ending reaches this object's
        // progress or finish handlers.
        previous->disconnect(this);
        previous->cancel(reason);
        previous->deleteLater();
        emit sendDownloadFileFailed(previousType, reason);
    }
}

void VoHttpManager::onDownloadProgress(qlonglong currentValue, qlonglong maxValue)
{
    // The values are truncated to int for the signals; maxValue is also kept as the download's
    // total.
    m_downloadTotal = maxValue;
    if (m_downloadType == 0)
        emit sendDownloadAllUpdatePraProgress(int(currentValue), int(maxValue));
    else
        emit sendDownloadUpdatePraProgress(int(currentValue), int(maxValue));
}

void VoHttpManager::onFinished()
{
    auto *download = qobject_cast<SafeDownload *>(sender());
    // A finished signal from a download that is no longer current is ignored. m_download is
    // cleared before anything is emitted, so a handler that starts a new download does not cancel
    // this one or report it as replaced.
    if (!download || download != m_download)
        return;
    m_download = nullptr;
    // deleteLater rather than delete, because this download is the sender and is still read below.
    download->deleteLater();
    if (!download->succeeded()) {
        // m_downloadType still holds this download's type, because only httpRequestFile changes
        // it, and doing so would have made this download non-current.
        emit sendDownloadFileFailed(m_downloadType, download->errorString());
        return;
    }
    if (m_downloadType == 0)
        emit sendDownloadAllFileSuccess();
    else
        emit sendDownloadFileSuccess();
}
