#pragma once

#include <QList>
#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpServer;
class QTcpSocket;

// One request's own way out: a network manager of its own whose connections all pass
// through a small SOCKS5 relay in this process, on 127.0.0.1. Ending the request can so
// close its connection at once, and bound what the server sends, headers included.
// Qt's network thread does neither by itself: while a server keeps sending header lines
// it reads on and never gets to an abort. Cutting the relay ends its reading at once.
// The relay connects directly: no system or VPN proxy is used.
class RequestChannel : public QObject
{
    Q_OBJECT
public:
    // `maxBytes`: the most the server may send over the channel's connections together.
    explicit RequestChannel(qint64 maxBytes, QObject *parent = nullptr);
    ~RequestChannel() override;

    // The manager to send the request with; null when the relay could not listen.
    QNetworkAccessManager *network() const { return m_network; }
    // The channel closes its connections and goes once `reply` has finished.
    void attach(QNetworkReply *reply);
    // Closes every connection now, in both directions.
    void close();
    // Closes the connections of the channel `reply` was sent through, if it was.
    static void closeFor(QNetworkReply *reply);

private:
    struct Link {
        QTcpSocket *client = nullptr;     // Qt's side
        QTcpSocket *upstream = nullptr;   // the server's side
        QByteArray greeting;              // SOCKS5 bytes read so far
        enum { Methods, Request, Connecting, Relaying } stage = Methods;
        bool upstreamGone = false;        // the server closed; what it sent is still passed on
    };

    void accept();
    void readClient(Link *link);
    void pump(Link *link);
    void drop(Link *link);

    QTcpServer *m_server = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QList<Link *> m_links;
    qint64 m_maxBytes;
    qint64 m_received = 0;
    bool m_closed = false;
};
