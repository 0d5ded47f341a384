/*
 * Requests the line list and line searches, collects search words for a later push, and forwards
 * connection start and end events to the link-log queue. End events carry the result of the
 * public-IP reachability check. A search and the full list share one endpoint and are told apart
 * only by m_searchFlag, which getLineInfo sets and dealAllLineInfo clears. Search words gather in
 * m_searchWords until pushSearchLineWord sends them, and a success reply clears them.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "DataManager.h"
#include "LinkLogQueue.h"
#include "PublicIpLookup.h"
#include "ReplyLog.h"

#include <QJsonObject>
#include <QtDebug>

#include <algorithm>

namespace {

// Words of this length or shorter say too little to be worth reporting.
constexpr int kMinSearchWordLength = 3;

// Protocol names by VPN mode (modes start at 1).
const char *const kProtocols[] = {"Zarn-UDP", "Zarn-WSS", "Drive", "KCP", "OpenVPN(UDP)", "L2TP", "Orv"};

QString protocolName(int mode)
{
    // Mode 1 maps to kProtocols[0]: 4 gives "KCP", while 0 or 8 give "NotRecognized".
    if (mode < 1 || mode > int(sizeof(kProtocols) / sizeof(kProtocols[0])))
        return QStringLiteral("NotRecognized");
    return QLatin1String(kProtocols[mode - 1]);
}

} // namespace

void VoHttpManager::getAllLineInfo()
{
    qCInfo(lcApi) << "获取所有线路-------------->";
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
    // A word of two characters or fewer is dropped, while "abc" is kept.
    if (searchWorld.size() < kMinSearchWordLength)
        return;
    // Keep only words that are not part of another, the most recent variant last.
    m_searchWords.erase(std::remove_if(m_searchWords.begin(), m_searchWords.end(),
                                       [&searchWorld](const QString &word) { return searchWorld.contains(word); }),
                        m_searchWords.end());
    // After the removal, a new word already contained in a stored one is dropped. With "tokyo"
    // stored, "tok" is ignored, while "tokyo2" removes "tokyo" and takes its place.
    for (const QString &word : qAsConst(m_searchWords)) {
        if (word.contains(searchWorld))
            return;
    }
    m_searchWords.append(searchWorld);
}

void VoHttpManager::pushSearchLineWord()
{
    const QString words = m_searchWords.join(QLatin1Char(','));
    qCInfo(lcApi).noquote() << "搜索列表:" << words;
    if (!words.isEmpty())
        sendForm(ServerPushSearchWord, {{QStringLiteral("word"), words}});
}

void VoHttpManager::dealPushSearchLineWord(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealPushSearchLineWord:" << ReplyLog::json(obj);
    if (obj.value(QLatin1String("code")).toInt() == 0) {
        m_searchWords.clear();
        qCInfo(lcApi) << "推送搜索线路word成功";
    } else {
        qCWarning(lcApi).noquote() << "dealPushSearchLineWord error:" << ReplyLog::json(obj);
    }
}

void VoHttpManager::addLineLinkInfo(int serverId, QString status, QString startOrEnd, QString failureDescription)
{
    if (startOrEnd == QLatin1String("START")) {
        m_linkLog->start(serverId, protocolName(m_dataManager->getVpnModel()));
        return;
    }
    if (startOrEnd != QLatin1String("END"))
        return;
    // Request status: 0 no check ran, 1 it succeeded, 2 it ran and failed.
    const PublicIpLookup::Reachability reach = m_publicIpLookup->reachability();
    const int requestStatus = !reach.started ? 0 : reach.ok ? 1 : 2;
    // The reachability result is reset only when finish returns true; otherwise a later END still
    // reads the same result.
    if (m_linkLog->finish(serverId, status, failureDescription, requestStatus, reach.seconds,
                          m_dataManager->getTestUrl()))
        m_publicIpLookup->resetReachability();
}

void VoHttpManager::sendPushLinkLog(LineLinkInfo &linkInfo)
{
    m_linkLog->send(linkInfo);
}

void VoHttpManager::dealPushLinkLog(const QJsonObject &obj)
{
    m_linkLog->dealReply(obj);
}

QList<LineLinkInfo> VoHttpManager::linkQueue() const
{
    return m_linkLog->queue();
}

bool VoHttpManager::isPushInProgress() const
{
    return m_linkLog->isPushInProgress();
}
