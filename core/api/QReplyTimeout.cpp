/*
 * Starts no timer for a reply already finished. On expiry it emits timeout() only if the reply
 * still runs, then stops, so it fires at most once.
 */
#include "QReplyTimeout.h"

#include <QNetworkReply>
#include <QTimerEvent>

QReplyTimeout::QReplyTimeout(QNetworkReply *reply, int timeoutMs) : QObject(reply)
{
    if (reply && reply->isRunning())
        m_timer.start(timeoutMs, this);
}

void QReplyTimeout::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return;
    auto *reply = qobject_cast<QNetworkReply *>(parent());
    if (reply && reply->isRunning())
        emit timeout();
    m_timer.stop();
}
