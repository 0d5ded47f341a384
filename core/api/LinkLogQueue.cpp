/*
 * Queues connection records and pushes them one at a time through the owner's sender. start()
 * opens the record in m_current, and finish() completes and queues it. Only the head of m_queue is
 * ever sent. m_pushInProgress keeps finish() from sending while a push is out. dealReply() removes
 * the head only on a zero code and then sends the next. resend() sends the head again, at once
 * after a time-out and after a delay following a transfer error.
 */
#include "LinkLogQueue.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "ReplyLog.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimer>
#include <QtDebug>

#include <utility>

namespace {

int now()
{
    // Whole seconds since the epoch, the unit of both record times.
    return int(QDateTime::currentSecsSinceEpoch());
}

} // namespace

LinkLogQueue::LinkLogQueue(Sender send, QObject *parent) : QObject(parent), m_send(std::move(send)) {}

void LinkLogQueue::start(int serverId, const QString &protocol)
{
    m_current.serverId = serverId;
    m_current.startTime = now();
    m_current.protocol = protocol;
}

bool LinkLogQueue::finish(int serverId, const QString &status, const QString &message, int requestStatus,
                          int requestTime, const QString &requestUrl)
{
    m_current.serverId = serverId;
    if (m_current.startTime == 0)
        return false;
    m_current.status = status;
    m_current.endTime = now();
    m_current.requestStatus = requestStatus;
    m_current.requestTime = requestTime;
    m_current.requestUrl = requestUrl;
    m_current.message = message;

    m_queue.append(m_current);
    qCInfo(lcApi) << "断开连接，上传连接日志";
    // While a push is out the new record waits behind it; dealReply() sends it once those ahead
    // are taken.
    if (!m_pushInProgress) {
        qCInfo(lcApi) << "开始上传";
        send(m_queue.first());
    }
    // m_current starts over, so the next record keeps nothing of this one.
    m_current = LineLinkInfo();
    return true;
}

void LinkLogQueue::send(LineLinkInfo &linkInfo)
{
    qCInfo(lcApi).noquote() << "发送连接日志:" << QString::number(linkInfo.serverId) + QStringLiteral("[%1][%2][%3][%4]")
                                                .arg(linkInfo.status)
                                                .arg(linkInfo.startTime)
                                                .arg(linkInfo.endTime)
                                                .arg(linkInfo.protocol);
    // The flag is raised before the sender runs. It stays up until dealReply() lowers it, or
    // resend() does after a transfer error.
    m_pushInProgress = true;
    // Every value goes out as text, numbers included.
    m_send({{QStringLiteral("srvid"), QString::number(linkInfo.serverId)},
            {QStringLiteral("status"), linkInfo.status},
            {QStringLiteral("start_time"), QString::number(linkInfo.startTime)},
            {QStringLiteral("end_time"), QString::number(linkInfo.endTime)},
            {QStringLiteral("protocol"), linkInfo.protocol},
            {QStringLiteral("request_status"), QString::number(linkInfo.requestStatus)},
            {QStringLiteral("request_time"), QString::number(linkInfo.requestTime)},
            {QStringLiteral("request_url"), linkInfo.requestUrl},
            {QStringLiteral("message"), linkInfo.message}});
}

void LinkLogQueue::dealReply(const QJsonObject &obj)
{
    qCInfo(lcApi) << "dealPushLinkLog--------------->";
    m_pushInProgress = false;
    const QString msg = obj.value(QLatin1String("msg")).toString();
    // On a non-zero code the head stays queued and nothing is sent here. It goes out again when
    // finish() finds no push in progress, or on resend().
    if (obj.value(QLatin1String("code")).toInt() != 0) {
        qCWarning(lcApi).noquote() << "dealPushLinkLog error:" << ReplyLog::json(obj);
        emit pushed(false, msg);
        return;
    }
    emit pushed(true, msg);
    // Only this path drops the head, and the next record goes out at once.
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    qCInfo(lcApi) << "待上传连接日志个数:" << m_queue.size();
    if (m_queue.isEmpty()) {
        qCInfo(lcApi) << "所有的线路连接记录已上传完成";
        return;
    }
    qCInfo(lcApi) << "继续上传下一条";
    send(m_queue.first());
}

// After a time-out the record goes out again at once (the whole time-out has passed
// already). A transfer error may come back at once, for example from a server that is
// down, so the record waits a moment first instead of being sent again in a tight loop.
void LinkLogQueue::resend(bool afterHttpError)
{
    qCWarning(lcApi) << "上传线路连接记录超时，继续上传本次记录";
    // After a time-out the flag stays raised and the head goes again now; an empty queue sends
    // nothing.
    if (!afterHttpError) {
        if (!m_queue.isEmpty())
            send(m_queue.first());
        return;
    }
    // Lowering the flag lets a finish() during the wait send the head itself. The timer checks the
    // flag again so the head is not sent twice, and with `this` as context it dies with the queue.
    m_pushInProgress = false;
    QTimer::singleShot(AppConfig::instance().intValue(AppConfig::LinkLogRetryMs), this, [this]() {
        if (!m_pushInProgress && !m_queue.isEmpty())
            send(m_queue.first());
    });
}
