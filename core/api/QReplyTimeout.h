#pragma once

#include <QBasicTimer>
#include <QObject>

class QNetworkReply;

// One-shot guard of a running reply: a child of the reply (and so gone with it) that
// signals timeout() once if the reply is still running when the time is up.
class QReplyTimeout : public QObject
{
    Q_OBJECT
public:
    QReplyTimeout(QNetworkReply *reply, int timeoutMs);

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer m_timer;
};
