#pragma once

#include <QObject>

class QNetworkReply;

// Guard of a running reply whose body is read only when it has finished: like QReplyTimeout
// a child of the reply. It aborts the reply as soon as the announced length or the buffered
// body exceeds `maxBytes`, so the reply ends with an error and its owner's failure path
// reports it.
class ReplySizeLimit : public QObject
{
    Q_OBJECT
public:
    ReplySizeLimit(QNetworkReply *reply, qint64 maxBytes);

private:
    void check();

    qint64 m_maxBytes;
};
