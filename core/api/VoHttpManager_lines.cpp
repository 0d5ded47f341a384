#include "VoHttpManager.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "ReplyLog.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

namespace {

// Words of this length or shorter say too little to be worth reporting.
constexpr int kMinSearchWordLength = 3;

// Protocol names by VPN mode (modes start at 1).
const char *const kProtocols[] = {"Zarn-UDP", "Zarn-WSS", "Drive", "KCP", "OpenVPN(UDP)", "L2TP", "Orv"};

QString protocolName(int mode)
{
    if (mode < 1 || mode > int(sizeof(kProtocols) / sizeof(kProtocols[0])))
        return QStringLiteral("NotRecognized");
    return QLatin1String(kProtocols[mode - 1]);
}

int now()
{
    return int(QDateTime::currentSecsSinceEpoch());
}

} // namespace

void VoHttpManager::getAllLineInfo()
{
    qInfo() << "获取所有线路-------------->";
    sendForm(ServerAllLines, {});
}

void VoHttpManager::getLineInfo(QString search)
{
    m_searchFlag = true;
    sendForm(ServerAllLines, {{QStringLiteral("keyword"), search}});
}

QList<QObject *> VoHttpManager::getLineInfoModelList()
{
    return m_lineModel.getLineInfoList();
}

// A search shares the path of the full list: while one is outstanding, the next reply
// only ends it.
void VoHttpManager::dealAllLineInfo(const QJsonObject &obj)
{
    if (!m_searchFlag) {
        QString message;
        const bool ok = m_lineModel.createLineInfoModelListByCountry(obj, message);
        emit getLineInfoStatus(ok, message);
    }
    m_searchFlag = false;
}

void VoHttpManager::appendSearchWordList(QString searchWorld)
{
    if (searchWorld.size() < kMinSearchWordLength)
        return;
    // Keep only words that are not part of another, the most recent variant last.
    m_searchWords.erase(std::remove_if(m_searchWords.begin(), m_searchWords.end(),
                                       [&searchWorld](const QString &word) { return searchWorld.contains(word); }),
                        m_searchWords.end());
    for (const QString &word : qAsConst(m_searchWords)) {
        if (word.contains(searchWorld))
            return;
    }
    m_searchWords.append(searchWorld);
}

void VoHttpManager::pushSearchLineWord()
{
    const QString words = m_searchWords.join(QLatin1Char(','));
    qInfo().noquote() << "搜索列表:" << words;
    if (!words.isEmpty())
        sendForm(ServerPushSearchWord, {{QStringLiteral("word"), words}});
}

void VoHttpManager::dealPushSearchLineWord(const QJsonObject &obj)
{
    qInfo().noquote() << "dealPushSearchLineWord:" << ReplyLog::json(obj);
    if (obj.value(QLatin1String("code")).toInt() == 0) {
        m_searchWords.clear();
        qInfo() << "推送搜索线路word成功";
    } else {
        qWarning().noquote() << "dealPushSearchLineWord error:" << ReplyLog::json(obj);
    }
}

void VoHttpManager::addLineLinkInfo(int serverId, QString status, QString startOrEnd, QString failureDescription)
{
    m_currentLink.serverId = serverId;
    if (startOrEnd == QLatin1String("START")) {
        m_currentLink.startTime = now();
        m_currentLink.protocol = protocolName(m_dataManager->getVpnModel());
        return;
    }
    if (startOrEnd != QLatin1String("END") || m_currentLink.startTime == 0)
        return;

    m_currentLink.status = status;
    m_currentLink.endTime = now();
    if (!m_reachStarted) {
        m_currentLink.requestStatus = 0;
        m_currentLink.requestTime = 0;
    } else if (m_reachOk) {
        m_currentLink.requestStatus = 1;
        m_currentLink.requestTime = int(m_reachTime - m_reachStart);
    } else {
        m_currentLink.requestStatus = 2;
        m_currentLink.requestTime = 0;
    }
    m_currentLink.requestUrl = m_dataManager->getTestUrl();
    m_currentLink.message = failureDescription;

    m_linkQueue.append(m_currentLink);
    qInfo() << "断开连接，上传连接日志";
    if (!m_pushInProgress) {
        qInfo() << "开始上传";
        sendPushLinkLog(m_linkQueue.first());
    }

    m_reachStart = 0;
    m_reachTime = 0;
    m_reachStarted = false;
    m_reachOk = false;
    m_currentLink = LineLinkInfo();
}

void VoHttpManager::sendPushLinkLog(LineLinkInfo &linkInfo)
{
    qInfo().noquote() << "发送连接日志:" << QString::number(linkInfo.serverId) + QStringLiteral("[%1][%2][%3][%4]")
                                                .arg(linkInfo.status)
                                                .arg(linkInfo.startTime)
                                                .arg(linkInfo.endTime)
                                                .arg(linkInfo.protocol);
    m_pushInProgress = true;
    sendForm(ServerPushConnectState, {{QStringLiteral("srvid"), QString::number(linkInfo.serverId)},
                                      {QStringLiteral("status"), linkInfo.status},
                                      {QStringLiteral("start_time"), QString::number(linkInfo.startTime)},
                                      {QStringLiteral("end_time"), QString::number(linkInfo.endTime)},
                                      {QStringLiteral("protocol"), linkInfo.protocol},
                                      {QStringLiteral("request_status"), QString::number(linkInfo.requestStatus)},
                                      {QStringLiteral("request_time"), QString::number(linkInfo.requestTime)},
                                      {QStringLiteral("request_url"), linkInfo.requestUrl},
                                      {QStringLiteral("message"), linkInfo.message}});
}

// A record leaves the queue only on a code-0 reply, so the queue goes out strictly in order.
void VoHttpManager::dealPushLinkLog(const QJsonObject &obj)
{
    qInfo() << "dealPushLinkLog--------------->";
    m_pushInProgress = false;
    const QString msg = obj.value(QLatin1String("msg")).toString();
    if (obj.value(QLatin1String("code")).toInt() != 0) {
        qWarning().noquote() << "dealPushLinkLog error:" << ReplyLog::json(obj);
        emit sendPushLinkLogStatus(false, msg);
        return;
    }
    emit sendPushLinkLogStatus(true, msg);
    if (!m_linkQueue.isEmpty())
        m_linkQueue.removeFirst();
    qInfo() << "待上传连接日志个数:" << m_linkQueue.size();
    if (m_linkQueue.isEmpty()) {
        qInfo() << "所有的线路连接记录已上传完成";
        return;
    }
    qInfo() << "继续上传下一条";
    sendPushLinkLog(m_linkQueue.first());
}

// After a time-out the record goes out again at once (ten seconds have passed already).
// A transfer error may come back at once, for example from a server that is down, so the
// record waits a moment first instead of being sent again in a tight loop.
void VoHttpManager::resendLinkLog(bool afterHttpError)
{
    qWarning() << "上传线路连接记录超时，继续上传本次记录";
    if (!afterHttpError) {
        if (!m_linkQueue.isEmpty())
            sendPushLinkLog(m_linkQueue.first());
        return;
    }
    m_pushInProgress = false;
    QTimer::singleShot(AppConfig::instance().intValue(AppConfig::LinkLogRetryMs), this, [this]() {
        if (!m_pushInProgress && !m_linkQueue.isEmpty())
            sendPushLinkLog(m_linkQueue.first());
    });
}
