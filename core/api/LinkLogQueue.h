#pragma once

#include "LineLinkInfo.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QJsonObject;

// The connection records waiting to be pushed to the server, strictly in order: the first
// record is the one on the wire, and it leaves the queue only when the server took it.
// The form of a push goes out through the sender its owner gives it; the reply comes back
// through dealReply, a failed or timed-out push through resend.
class LinkLogQueue : public QObject
{
    Q_OBJECT
public:
    using Fields = QList<QPair<QString, QString>>;
    using Sender = std::function<void(const Fields &fields)>;

    explicit LinkLogQueue(Sender send, QObject *parent = nullptr);

    // A connection attempt to `serverId` starts now with `protocol`.
    void start(int serverId, const QString &protocol);
    // The attempt ended: its record joins the queue and is pushed unless a push is under
    // way. False, with nothing queued, when no attempt was started.
    bool finish(int serverId, const QString &status, const QString &message, int requestStatus,
                int requestTime, const QString &requestUrl);

    void send(LineLinkInfo &linkInfo);
    void dealReply(const QJsonObject &obj);
    // A push that failed at the HTTP level (or timed out) sends the first record again.
    void resend(bool afterHttpError);

    QList<LineLinkInfo> queue() const { return m_queue; }
    bool isPushInProgress() const { return m_pushInProgress; }

signals:
    void pushed(bool status, QString message);

private:
    Sender m_send;
    LineLinkInfo m_current;
    QList<LineLinkInfo> m_queue;
    bool m_pushInProgress = false;
};
