#include "SafeDownload.h"

#include "ApiCall.h"
#include "ApiLogCategories.h"
#include "SecureUrl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace {

constexpr int kMaxRedirects = 10;
constexpr int kWriteBytes = 64 * 1024;

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

SafeDownload::SafeDownload(CurlTransport *transport, const QUrl &url, const QString &targetPath,
                           const QByteArray &expectedSha256Hex, qint64 maxBytes, int stallMs, int deadlineMs,
                           QObject *parent)
    : QObject(parent)
    , m_transport(transport)
    , m_url(url)
    , m_targetPath(targetPath)
    , m_expectedSha256(expectedSha256Hex.trimmed().toLower())
    , m_maxBytes(maxBytes)
    , m_stallMs(stallMs)
    , m_deadlineMs(deadlineMs)
{
}

SafeDownload::~SafeDownload()
{
    if (m_call) {
        m_call->disconnect(this);
        delete m_call;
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
    // Unbuffered: a buffered save file commits a file cut short when its final flush runs
    // out of room, so every write is checked as it happens instead.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = QStringLiteral("cannot write ") + m_targetPath + QStringLiteral(": ") + m_file->errorString();
        return false;
    }
    m_startedMs = QDateTime::currentMSecsSinceEpoch();
    return request(m_url);
}

bool SafeDownload::request(const QUrl &url)
{
    auto *call = new ApiCall(m_transport, url.toString(), this);
    call->setReach(ApiCall::Reach::Secure);
    // The deadline counts from the first request, across redirects.
    const qint64 left = m_deadlineMs - (QDateTime::currentMSecsSinceEpoch() - m_startedMs);
    call->setTimeoutMs(int(qMax<qint64>(left, 1)));
    call->setStallSeconds((m_stallMs + 999) / 1000);
    call->setHeaderCheck([this]() { return checkHeaders(); });
    call->setSink([this](const char *data, qint64 size) { return store(data, size); });
    connect(call, &ApiCall::progress, this, &SafeDownload::progress);
    connect(call, &ApiCall::finished, this, &SafeDownload::onFinished);
    m_call = call;
    if (call->start())
        return true;
    m_error = call->errorString();
    call->disconnect(this);
    m_call = nullptr;
    return false;
}

// Nothing is inflated on the way, so the announced length counts the bytes that arrive.
QString SafeDownload::checkHeaders() const
{
    if (!isSuccess(m_call->httpStatus()))
        return QString();
    const QByteArray encoding = m_call->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return QStringLiteral("not the file: the body is sent with Content-Encoding ") + QString::fromLatin1(encoding);
    const qint64 announced = m_call->announcedLength();
    if (announced > m_maxBytes)
        return QStringLiteral("too large: %1 bytes announced, at most %2 allowed").arg(announced).arg(m_maxBytes);
    return QString();
}

// Runs inside the transfer: an answer that is not good ends it at once.
QString SafeDownload::store(const char *data, qint64 size)
{
    // An error page or a redirect's body is not worth keeping: only bodies of good replies
    // reach the file.
    if (!isSuccess(m_call->httpStatus()))
        return QString();
    m_received += size;
    const qint64 announced = m_call->announcedLength();
    const qint64 limit = announced >= 0 ? qMin(announced, m_maxBytes) : m_maxBytes;
    if (m_received > limit)
        return QStringLiteral("too large: more than %1 bytes").arg(limit);
    m_hash.addData(data, int(size));
    m_pending.append(data, int(size));
    return m_pending.size() >= kWriteBytes ? flush() : QString();
}

QString SafeDownload::flush()
{
    if (m_pending.isEmpty())
        return QString();
    // A disk that fills up halfway through a write cuts it short without an error; the file
    // would then be put in place as whole.
    const qint64 size = m_pending.size();
    const qint64 stored = m_file->write(m_pending);
    m_pending.clear();
    m_written += qMax<qint64>(stored, 0);
    if (stored != size)
        return QStringLiteral("cannot write %1: %2 of %3 bytes written")
            .arg(m_targetPath).arg(qMax<qint64>(stored, 0)).arg(size);
    return QString();
}

void SafeDownload::requireSignature(ReleaseSignature::Kind kind, const QByteArray &signature)
{
    m_kind = kind;
    m_signature = signature;
}

// The call ends at once and reports here; onFinished then gives the reason.
void SafeDownload::cancel(const QString &reason)
{
    if (!m_call)
        return;
    m_abortReason = reason;
    m_call->abort(ApiCall::OperationCanceledError, reason);
}

void SafeDownload::fail(const QString &reason)
{
    m_error = reason;
    m_file->cancelWriting();
    qCWarning(lcApi).noquote() << "download failed:" << m_url.toString() << reason;
}

void SafeDownload::onFinished(ApiCall *call)
{
    m_call = nullptr;
    const int status = call->httpStatus();
    const qint64 announced = call->announcedLength();
    const QString unwritten = flush();
    if (!m_abortReason.isEmpty()) {
        fail(m_abortReason);
    } else if (call->error() == ApiCall::StalledError) {
        fail(QStringLiteral("stalled: no data for %1 ms").arg(m_stallMs));
    } else if (call->error() == ApiCall::TimeoutError) {
        fail(QStringLiteral("too slow: not done within %1 ms").arg(m_deadlineMs));
    } else if (call->error() == ApiCall::OperationCanceledError || call->error() >= ApiCall::StalledError) {
        // Ended by a check of its own (size, encoding, the file): its reason says why.
        fail(call->errorString());
    } else if (call->error() != ApiCall::NoError) {
        fail(QStringLiteral("HTTP %1: %2").arg(status).arg(call->errorString()));
    } else if (status >= 300 && status < 400) {
        const QUrl next(call->redirectTarget());
        if (call->redirectTarget().isEmpty()) {
            fail(QStringLiteral("HTTP status %1: redirect without a usable target").arg(status));
        } else if (++m_redirects > kMaxRedirects) {
            fail(QStringLiteral("redirect loop: more than %1 redirects").arg(kMaxRedirects));
        } else if (!SecureUrl::isAllowed(next)) {
            fail(QStringLiteral("refused redirect: executables are fetched over HTTPS only: ") + next.toString());
        } else {
            qCInfo(lcApi).noquote() << "download redirected to" << next.toString();
            if (request(next))
                return;
            fail(m_error);
        }
    } else if (!isSuccess(status)) {
        fail(QStringLiteral("HTTP status %1").arg(status));
    } else if (!unwritten.isEmpty()) {
        fail(unwritten);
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
