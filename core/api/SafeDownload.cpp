#include "SafeDownload.h"

#include "ApiLogCategories.h"
#include "RequestChannel.h"
#include "SecureUrl.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QtDebug>

namespace {

constexpr int kMaxRedirects = 10;

// The announced length of the body; -1 when there is none. Nothing is inflated on the way,
// so it counts the bytes that arrive.
qint64 announcedLength(const QNetworkReply *reply)
{
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known ? length : -1;
}

// The body's encoding when it is not the file itself (gzip, deflate); empty otherwise.
QByteArray bodyEncoding(const QNetworkReply *reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return encoding == "identity" ? QByteArray() : encoding;
}

} // namespace

SafeDownload::SafeDownload(QNetworkAccessManager *network, const QUrl &url, const QString &targetPath,
                           const QByteArray &expectedSha256Hex, qint64 maxBytes, int stallMs, int deadlineMs,
                           QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_url(url)
    , m_targetPath(targetPath)
    , m_expectedSha256(expectedSha256Hex.trimmed().toLower())
    , m_maxBytes(maxBytes)
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(stallMs);
    connect(&m_stallTimer, &QTimer::timeout, this,
            [this, stallMs]() { cancel(QStringLiteral("stalled: no data for %1 ms").arg(stallMs)); });
    m_deadlineTimer.setSingleShot(true);
    m_deadlineTimer.setInterval(deadlineMs);
    connect(&m_deadlineTimer, &QTimer::timeout, this,
            [this, deadlineMs]() { cancel(QStringLiteral("too slow: not done within %1 ms").arg(deadlineMs)); });
}

SafeDownload::~SafeDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        RequestChannel::closeFor(m_reply);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // An uncommitted QSaveFile removes its temporary file when it is destroyed.
    delete m_file;
}

bool SafeDownload::start()
{
    if (!SecureUrl::isAllowed(m_url)) {
        m_error = QStringLiteral("refused: executables are fetched over HTTPS only: ") + m_url.toString();
        return false;
    }
    // The file a link points to would be written instead of the link's own name.
    if (QFileInfo(m_targetPath).isSymLink()) {
        m_error = QStringLiteral("refused: a symbolic link at ") + m_targetPath;
        return false;
    }
    m_file = new QSaveFile(m_targetPath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write ") + m_targetPath + QStringLiteral(": ") + m_file->errorString();
        return false;
    }
    QNetworkRequest request(m_url);
    // Qt would otherwise ask for gzip and inflate it unseen: a small body could fill the
    // memory at once, and one cut short would pass as whole.
    request.setRawHeader("Accept-Encoding", "identity");
    // Each redirect is checked in onRedirected before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    m_reply = m_network->get(request);
    if (!m_reply) {
        m_error = QStringLiteral("no reply object");
        return false;
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this]() {
        const QByteArray encoding = bodyEncoding(m_reply);
        if (!encoding.isEmpty()) {
            cancel(QStringLiteral("not the file: the body is sent with Content-Encoding ") + QString::fromLatin1(encoding));
            return;
        }
        const qint64 announced = announcedLength(m_reply);
        if (announced > m_maxBytes)
            cancel(QStringLiteral("too large: %1 bytes announced, at most %2 allowed").arg(announced).arg(m_maxBytes));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &SafeDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &SafeDownload::onRedirected);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &SafeDownload::progress);
    connect(m_reply, &QNetworkReply::finished, this, &SafeDownload::onFinished);
    m_stallTimer.start();
    m_deadlineTimer.start();
    return true;
}

void SafeDownload::onRedirected(const QUrl &url)
{
    if (++m_redirects > kMaxRedirects) {
        cancel(QStringLiteral("redirect loop: more than %1 redirects").arg(kMaxRedirects));
        return;
    }
    const QUrl next = m_reply->url().resolved(url);
    if (!SecureUrl::isAllowed(next)) {
        cancel(QStringLiteral("refused redirect: executables are fetched over HTTPS only: ") + next.toString());
        return;
    }
    qCInfo(lcApi).noquote() << "download redirected to" << next.toString();
    emit m_reply->redirectAllowed();
}

void SafeDownload::onReadyRead()
{
    m_stallTimer.start();
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty() || !m_file)
        return;
    m_received += chunk.size();
    const qint64 announced = announcedLength(m_reply);
    const qint64 limit = announced >= 0 ? qMin(announced, m_maxBytes) : m_maxBytes;
    if (m_received > limit) {
        cancel(QStringLiteral("too large: more than %1 bytes").arg(limit));
        return;
    }
    // An error page is not worth keeping: only bodies of good replies reach the file.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300)
        return;
    m_hash.addData(chunk);
    // A disk that fills up halfway through a write cuts it short without an error; the file
    // would then be put in place as whole.
    const qint64 stored = m_file->write(chunk);
    m_written += qMax<qint64>(stored, 0);
    if (stored != chunk.size())
        cancel(QStringLiteral("cannot write %1: %2 of %3 bytes written")
                   .arg(m_targetPath).arg(qMax<qint64>(stored, 0)).arg(chunk.size()));
}

void SafeDownload::requireSignature(ReleaseSignature::Kind kind, const QByteArray &signature)
{
    m_kind = kind;
    m_signature = signature;
}

// Aborting finishes the reply at once; onFinished then reports the reason.
void SafeDownload::cancel(const QString &reason)
{
    if (!m_reply)
        return;
    m_abortReason = reason;
    RequestChannel::closeFor(m_reply);
    m_reply->abort();
}

void SafeDownload::fail(const QString &reason)
{
    m_error = reason;
    m_file->cancelWriting();
    qCWarning(lcApi).noquote() << "download failed:" << m_url.toString() << reason;
}

void SafeDownload::onFinished()
{
    m_stallTimer.stop();
    m_deadlineTimer.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (m_abortReason.isEmpty() && reply->bytesAvailable() > 0) {
        m_reply = reply;
        onReadyRead();
        m_reply = nullptr;
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A connection closed early does not always surface as an error; the announced length tells.
    const qint64 announced = announcedLength(reply);
    if (!m_abortReason.isEmpty()) {
        fail(m_abortReason);
    } else if (reply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("HTTP %1: %2").arg(status).arg(reply->errorString()));
    } else if (m_redirects > 0 && (status < 200 || status >= 300)) {
        // Qt gives up on a loop of redirects after a few with a bare informational status.
        fail(QStringLiteral("redirect loop: no file after %1 redirects (HTTP status %2)").arg(m_redirects).arg(status));
    } else if (status >= 300 && status < 400) {
        fail(QStringLiteral("HTTP status %1: redirect without a usable target").arg(status));
    } else if (status < 200 || status >= 300) {
        fail(QStringLiteral("HTTP status %1").arg(status));
    } else if (announced >= 0 && announced != m_written) {
        fail(QStringLiteral("incomplete: %1 of %2 bytes").arg(m_written).arg(announced));
    } else if (m_written == 0) {
        fail(QStringLiteral("empty body"));
    } else if (!m_expectedSha256.isEmpty() && m_hash.result().toHex() != m_expectedSha256) {
        fail(QStringLiteral("SHA-256 mismatch: expected %1, got %2")
                 .arg(QString::fromLatin1(m_expectedSha256), QString::fromLatin1(m_hash.result().toHex())));
    } else if (const auto outcome = ReleaseSignature::verify(m_kind, m_hash.result(), m_signature);
               outcome != ReleaseSignature::Verified) {
        fail(ReleaseSignature::reason(outcome));
    } else if (!m_file->commit()) {
        m_error = QStringLiteral("cannot write ") + m_targetPath + QStringLiteral(": ") + m_file->errorString();
        qCWarning(lcApi).noquote() << "download failed:" << m_error;
    } else if (!ReleaseSignature::writeSignatureOf(m_targetPath, m_signature, &m_error)) {
        qCWarning(lcApi).noquote() << "download failed:" << m_error;
    } else {
        m_succeeded = true;
        qCInfo(lcApi).noquote() << "download stored:" << m_targetPath << m_written << "bytes";
    }
    delete m_file;
    m_file = nullptr;
    emit finished();
}
