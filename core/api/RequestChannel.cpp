/*
 * Runs a SOCKS5 relay on a loopback port and sets it as the proxy of the channel's own network
 * manager, so each connection that manager opens arrives here as a Link. readClient parses the
 * greeting and the CONNECT request, then opens a direct upstream socket. Once connected, client
 * bytes are written straight upstream, while server bytes go through pump. pump counts them
 * against maxBytes across all links and pauses while the client side holds kBacklog unsent. close
 * stops listening and drops every link; attach runs it when the reply finishes and then deletes
 * the channel.
 */
#include "RequestChannel.h"

#include "ApiLogCategories.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtDebug>

namespace {

// What one side may hold unsent before the relay stops reading the other side, so that a
// fast server waits for a slow reader instead of filling this process's memory.
constexpr qint64 kBacklog = 64 * 1024;

} // namespace

RequestChannel::RequestChannel(qint64 maxBytes, QObject *parent) : QObject(parent), m_maxBytes(maxBytes)
{
    m_server = new QTcpServer(this);
    // Port 0 lets the system pick a free port; on failure m_network stays null, which network()
    // hands back.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcApi).noquote() << "request channel not opened:" << m_server->errorString();
        return;
    }
    connect(m_server, &QTcpServer::newConnection, this, &RequestChannel::accept);
    m_network = new QNetworkAccessManager(this);
    m_network->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), m_server->serverPort()));
}

RequestChannel::~RequestChannel()
{
    close();
}

void RequestChannel::attach(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::finished, this, [this]() {
        close();
        deleteLater();
    });
}

void RequestChannel::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_server->close();
    // A copy, because drop removes each link from m_links while the loop runs.
    const QList<Link *> links = m_links;
    for (Link *link : links)
        drop(link);
}

void RequestChannel::closeFor(QNetworkReply *reply)
{
    // The channel is found as the parent of the reply's manager; a reply whose manager has no
    // RequestChannel parent is left alone.
    if (auto *channel = qobject_cast<RequestChannel *>(reply && reply->manager() ? reply->manager()->parent() : nullptr))
        channel->close();
}

void RequestChannel::accept()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        // Connections that arrive after close are refused at once.
        if (m_closed) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto *link = new Link;
        link->client = client;
        m_links.append(link);
        connect(client, &QTcpSocket::readyRead, this, [this, link]() { readClient(link); });
        connect(client, &QTcpSocket::bytesWritten, this, [this, link]() { pump(link); });
        connect(client, &QTcpSocket::disconnected, this, [this, link]() { drop(link); });
    }
}

// The SOCKS5 greeting (no authentication) and the CONNECT request, then the request's bytes.
void RequestChannel::readClient(Link *link)
{
    if (link->stage == Link::Relaying) {
        link->upstream->write(link->client->readAll());
        return;
    }
    link->greeting += link->client->readAll();
    QByteArray &in = link->greeting;
    if (link->stage == Link::Methods) {
        // Version, method count, then that many method bytes: a client offering one method sends
        // three, and fewer means wait for more.
        if (in.size() < 2 || in.size() < 2 + quint8(in.at(1)))
            return;
        if (in.at(0) != 5) {
            drop(link);
            return;
        }
        in.remove(0, 2 + quint8(in.at(1)));
        link->client->write(QByteArray("\x05\x00", 2));
        link->stage = Link::Request;
    }
    // The CONNECT request may come in the same read, so parsing goes straight on; five bytes reach
    // the address type and its first byte.
    if (link->stage != Link::Request || in.size() < 5)
        return;
    const int type = quint8(in.at(3));
    // IPv4 takes 4 bytes, IPv6 16, a name one length byte plus the name: an 11-character name
    // takes 12. Other types end the link.
    const int addressSize = type == 1 ? 4 : type == 4 ? 16 : type == 3 ? 1 + quint8(in.at(4)) : -1;
    // Only command 1, CONNECT, is served.
    if (in.at(0) != 5 || in.at(1) != 1 || addressSize < 0) {
        drop(link);
        return;
    }
    // Four header bytes, the address, then a two-byte port: an IPv4 request is complete at 10
    // bytes.
    if (in.size() < 4 + addressSize + 2)
        return;
    QString host;
    if (type == 3) {
        host = QString::fromUtf8(in.mid(5, addressSize - 1));
    } else if (type == 1) {
        host = QHostAddress(quint32(quint8(in.at(4))) << 24 | quint32(quint8(in.at(5))) << 16
                            | quint32(quint8(in.at(6))) << 8 | quint32(quint8(in.at(7))))
                   .toString();
    } else {
        host = QHostAddress(reinterpret_cast<const quint8 *>(in.constData() + 4)).toString();
    }
    const quint16 port = quint16(quint8(in.at(4 + addressSize)) << 8 | quint8(in.at(5 + addressSize)));
    // Bytes after the request stay in greeting and go upstream once connected.
    in.remove(0, 4 + addressSize + 2);
    link->stage = Link::Connecting;

    link->upstream = new QTcpSocket(this);
    // Keeps the upstream socket off any system proxy, this relay included.
    link->upstream->setProxy(QNetworkProxy::NoProxy);
    // Bounds what Qt buffers from the server; the rest waits until pump reads.
    link->upstream->setReadBufferSize(kBacklog);
    connect(link->upstream, &QTcpSocket::connected, this, [this, link]() {
        link->stage = Link::Relaying;
        link->client->write(QByteArray("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10));
        link->upstream->write(link->greeting);
        link->greeting.clear();
        pump(link);
    });
    connect(link->upstream, &QTcpSocket::readyRead, this, [this, link]() { pump(link); });
    connect(link->upstream, &QTcpSocket::disconnected, this, [this, link]() {
        link->upstreamGone = true;
        pump(link);
    });
    connect(link->upstream, &QAbstractSocket::errorOccurred, this, [this, link](QAbstractSocket::SocketError error) {
        // After connecting, a remote close is left to the disconnected handler so the server's
        // last bytes still go on.
        if (link->stage != Link::Connecting) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                drop(link);
            return;
        }
        // Host unreachable, connection refused, host not found: SOCKS5 reply codes 3, 5, 4.
        const char code = error == QAbstractSocket::ConnectionRefusedError ? 5
            : error == QAbstractSocket::HostNotFoundError                  ? 4
                                                                            : 1;
        link->client->write(QByteArray("\x05", 1) + code + QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8));
        link->client->disconnectFromHost();
    });
    link->upstream->connectToHost(host, port);
}

// Moves the server's bytes on while Qt's side keeps up, within the channel's bound.
void RequestChannel::pump(Link *link)
{
    if (link->stage != Link::Relaying || !link->upstream)
        return;
    // Stops while the client side holds kBacklog unsent; bytesWritten calls pump again as it
    // drains.
    while (link->upstream->bytesAvailable() > 0 && link->client->bytesToWrite() < kBacklog) {
        const QByteArray chunk = link->upstream->read(kBacklog);
        m_received += chunk.size();
        // m_received counts every link of the channel, so maxBytes bounds all connections
        // together.
        if (m_received > m_maxBytes) {
            qCWarning(lcApi).noquote() << "connection closed, the server sent more than" << m_maxBytes << "bytes";
            close();
            return;
        }
        link->client->write(chunk);
    }
    // The client is closed only after all of the server's bytes have been passed on.
    if (link->upstreamGone && link->upstream->bytesAvailable() == 0)
        link->client->disconnectFromHost();
}

void RequestChannel::drop(Link *link)
{
    // A link already dropped is not in the list, so a second call from another signal does
    // nothing.
    if (!m_links.removeOne(link))
        return;
    // Disconnecting first keeps abort's disconnected signal from calling drop again with a freed
    // link.
    link->client->disconnect(this);
    link->client->abort();
    link->client->deleteLater();
    if (link->upstream) {
        link->upstream->disconnect(this);
        link->upstream->abort();
        link->upstream->deleteLater();
    }
    delete link;
}
