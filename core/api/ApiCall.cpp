/*
 * Runs one HTTP request through a libcurl easy handle that a CurlTransport drives. start() checks
 * the URL against the call's reach, prepare() builds the handle, and the transport runs it. During
 * the transfer the socket, header and write callbacks enforce address, size and caller checks;
 * they stop libcurl by recording m_stopError and m_stopReason. transferDone() or abort() then turn
 * the outcome into one Error through readResult(), free the libcurl objects with release(), and
 * end in finish(). finish() emits finished once and deletes the object later, so the body, form
 * and headers must be set before start() and the pointer must not be kept after finished.
 */
#include "ApiCall.h"

#include "ApiLogCategories.h"
#include "CurlTransport.h"
#include "SecureUrl.h"

#include <QFile>
#include <QHostAddress>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

namespace {

// Headers of an answer beyond this are no answer worth reading (libcurl stops at 300 KiB).
constexpr qint64 kMaxHeaderBytes = 64 * 1024;

// Named codes come first, then ranges: 418 gives UnknownContentError, 502 gives
// UnknownServerError, and any status below 400 (a 302, say) is NoError, so a redirect reaches the
// caller as a success with its target.
ApiCall::Error errorForStatus(int status)
{
    switch (status) {
    case 401: return ApiCall::AuthenticationRequiredError;
    case 403: return ApiCall::ContentAccessDenied;
    case 404: return ApiCall::ContentNotFoundError;
    case 405: return ApiCall::ContentOperationNotPermittedError;
    case 409: return ApiCall::ContentConflictError;
    case 410: return ApiCall::ContentGoneError;
    case 500: return ApiCall::InternalServerError;
    case 501: return ApiCall::OperationNotImplementedError;
    case 503: return ApiCall::ServiceUnavailableError;
    default: break;
    }
    if (status >= 400 && status < 500)
        return ApiCall::UnknownContentError;
    if (status >= 500)
        return ApiCall::UnknownServerError;
    return ApiCall::NoError;
}

// CURLE_WRITE_ERROR is what libcurl reports when a write or header callback returns less than it
// was given; readResult() prefers the reason those callbacks record, so this mapping only shows
// when none was recorded.
ApiCall::Error errorForResult(CURLcode result)
{
    switch (result) {
    case CURLE_OK: return ApiCall::NoError;
    case CURLE_COULDNT_CONNECT: return ApiCall::ConnectionRefusedError;
    case CURLE_COULDNT_RESOLVE_HOST: return ApiCall::HostNotFoundError;
    case CURLE_OPERATION_TIMEDOUT: return ApiCall::TimeoutError;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return ApiCall::RemoteHostClosedError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return ApiCall::SslHandshakeFailedError;
    case CURLE_TOO_MANY_REDIRECTS: return ApiCall::TooManyRedirectsError;
    case CURLE_UNSUPPORTED_PROTOCOL: return ApiCall::ProtocolUnknownError;
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK: return ApiCall::OperationCanceledError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING: return ApiCall::ProtocolFailure;
    default: return ApiCall::UnknownNetworkError;
    }
}

// libcurl pulls upload bytes for a file part through this; a QFile read error (-1) aborts the
// transfer, and 0 at end of file ends the part.
size_t readFile(char *buffer, size_t size, size_t count, void *file)
{
    const qint64 read = static_cast<QFile *>(file)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Only absolute seeks are served; any other origin is reported as impossible rather than guessed
// at.
int seekFile(void *file, curl_off_t offset, int origin)
{
    if (origin != SEEK_SET)
        return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<QFile *>(file)->seek(offset) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

} // namespace

ApiCall::ApiCall(CurlTransport *transport, const QString &url, QObject *parent)
    : QObject(parent), m_transport(transport), m_url(url)
{
}

// A call still running is taken out of the transport first, so the transport is not left holding
// the handle that release() frees next.
ApiCall::~ApiCall()
{
    if (m_running && m_transport)
        m_transport->remove(m_easy);
    release();
}

// The JSON body and the form exclude each other: whichever of setJsonBody() and setForm() is
// called last decides the POST body.
void ApiCall::setJsonBody(const QByteArray &body)
{
    m_method = Method::Post;
    m_jsonBody = body;
    m_form = ApiForm();
    m_isForm = false;
}

void ApiCall::setForm(const ApiForm &form)
{
    m_method = Method::Post;
    m_form = form;
    m_isForm = true;
    m_jsonBody.clear();
}

// Names compare without case and the first match wins; a missing header and a header with an empty
// value both give an empty array.
QByteArray ApiCall::rawHeader(const QByteArray &name) const
{
    for (const auto &header : m_responseHeaders) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

// "Content-Length: 1234 " gives 1234; a missing, non-numeric or negative value gives -1, meaning
// unknown.
qint64 ApiCall::announcedLength() const
{
    bool known = false;
    const qint64 length = rawHeader("Content-Length").trimmed().toLongLong(&known);
    return known && length >= 0 ? length : -1;
}

// Each refusal is reported through finished like any other failure, so callers need only that one
// path.
bool ApiCall::start()
{
    m_clock.start();
    const QUrl url(m_url);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    QString refused;
    if (!url.isValid() || url.host().isEmpty())
        refused = QStringLiteral("not a URL: ") + m_url;
    else if (m_reach == Reach::Secure && !SecureUrl::isAllowed(url))
        refused = QStringLiteral("not HTTPS (plain HTTP only to this machine): ") + m_url;
    else if (m_reach == Reach::PublicHttps && !https)
        refused = QStringLiteral("not HTTPS: ") + m_url;
    // A missing transport overrides any earlier reason and keeps prepare() and add() from being
    // reached with a null transport.
    if (!m_transport)
        refused = QStringLiteral("no transport");
    if (refused.isEmpty() && !prepare())
        refused = QStringLiteral("the request could not be set up");
    if (refused.isEmpty() && !m_transport->add(this, m_easy))
        refused = QStringLiteral("the request could not be started");
    if (refused.isEmpty()) {
        m_running = true;
        return true;
    }
    // Every refusal, set-up failures included, is reported as AddressRefusedError.
    m_error = AddressRefusedError;
    m_errorString = refused;
    release();
    // Deferred, so a caller that connects to finished after start() returns false still receives
    // it.
    QTimer::singleShot(0, this, &ApiCall::finish);
    return false;
}

bool ApiCall::prepare()
{
    m_easy = curl_easy_init();
    if (!m_easy)
        return false;
    CURL *e = m_easy;
    const QByteArray url = m_url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_curlError);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // No proxy of the system or of a VPN, whatever the environment says.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    // HTTPS only, or plain HTTP where the reach allows it (the address is checked again
    // when the connection is opened). Redirects are not followed: the caller sees them.
    const bool plain = m_reach == Reach::Any
        || (m_reach == Reach::Secure && QUrl(m_url).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0);
    // Plain HTTP is allowed only for Reach::Any or for a Secure call whose own scheme is http;
    // redirect targets are limited to HTTPS even though they are never followed.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, plain ? "http,https" : "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Every request on a connection of its own, opened after any change of route (a VPN
    // that came up), and closed when the request ends.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    // A zero or negative timeout sets nothing, leaving libcurl's default.
    if (m_timeoutMs > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(m_timeoutMs));
    // Less than 1 byte per second for m_stallSeconds ends the transfer as a timeout with
    // "Operation too slow", which readResult() turns into StalledError.
    if (m_stallSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(m_stallSeconds));
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &ApiCall::writeCallback);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &ApiCall::headerCallback);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &ApiCall::openSocketCallback);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, this);

    // "Name;" sends a header with an empty value; "Expect:" keeps libcurl from waiting for
    // a "100 Continue" that simple servers never send.
    for (const auto &header : qAsConst(m_headers)) {
        // ("X-Token", "") becomes "X-Token;" and ("Accept", "a") becomes "Accept: a".
        const QByteArray line = header.second.isEmpty() ? header.first + ';' : header.first + ": " + header.second;
        m_headerList = curl_slist_append(m_headerList, line.constData());
    }
    m_headerList = curl_slist_append(m_headerList, "Expect:");
    if (m_method == Method::Post && !m_isForm) {
        m_headerList = curl_slist_append(m_headerList, "Content-Type: application/json");
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; libcurl then
        // owns a copy, so m_jsonBody may change afterwards.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_jsonBody.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, m_jsonBody.constData());
    } else if (m_isForm) {
        m_mime = curl_mime_init(e);
        for (const ApiForm::Part &part : m_form.parts()) {
            curl_mimepart *field = curl_mime_addpart(m_mime);
            curl_mime_name(field, part.name.constData());
            // A null fileName marks a plain value part. A file part needs its QFile; returning
            // false leaves start() to release what was built so far.
            if (!part.fileName.isNull()) {
                QFile *file = part.file.data();
                if (!file)
                    return false;
                // Rewinding sends a file that was read before from its start; its size is taken
                // now, at set-up.
                file->seek(0);
                curl_mime_data_cb(field, curl_off_t(file->size()), &readFile, &seekFile, nullptr, file);
                curl_mime_filename(field, part.fileName.constData());
                curl_mime_type(field, part.contentType.constData());
            } else {
                curl_mime_data(field, part.value.constData(), size_t(part.value.size()));
            }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, m_mime);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headerList);
    return true;
}

// Called for each address libcurl connects to after name lookup, so a name that resolves somewhere
// forbidden is caught here. Only ordinary connection sockets pass. PublicHttps calls may reach
// only public addresses, Secure calls over plain http only loopback, and other calls any address.
curl_socket_t ApiCall::openSocketCallback(void *self, curlsocktype purpose, struct curl_sockaddr *address)
{
    auto *call = static_cast<ApiCall *>(self);
    const QHostAddress peer(reinterpret_cast<const sockaddr *>(&address->addr));
    bool allowed = purpose == CURLSOCKTYPE_IPCXN;
    if (call->m_reach == Reach::PublicHttps)
        allowed = allowed && SecureUrl::isPublicAddress(peer);
    else if (call->m_reach == Reach::Secure && !call->m_url.startsWith(QLatin1String("https"), Qt::CaseInsensitive))
        allowed = allowed && SecureUrl::isLoopbackAddress(peer);
    if (!allowed) {
        // The host's name led somewhere the call may not go: nothing is sent there.
        call->m_stopError = AddressRefusedError;
        call->m_stopReason = QStringLiteral("refused address %1 for %2").arg(peer.toString(), call->m_url);
        // The failed socket ends the transfer; the recorded refusal takes precedence over
        // libcurl's own error in readResult().
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

// Called for every header line, the status line and the blank line ending each block included.
// Bytes count across all blocks, and returning 0 instead of the length makes libcurl abort.
size_t ApiCall::headerCallback(char *data, size_t size, size_t count, void *self)
{
    auto *call = static_cast<ApiCall *>(self);
    const size_t length = size * count;
    call->m_headerBytes += qint64(length);
    if (call->m_headerBytes > kMaxHeaderBytes) {
        call->m_stopError = TooLargeError;
        call->m_stopReason = QStringLiteral("headers over their limit of %1 bytes").arg(kMaxHeaderBytes);
        qCWarning(lcApi).noquote() << "reply headers over their size limit, cut off:" << call->m_url;
        return 0;
    }
    const QByteArray line = QByteArray(data, int(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer (after an interim "100 Continue"): its own headers count.
        call->m_responseHeaders.clear();
        return length;
    }
    if (!line.isEmpty()) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            call->m_responseHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        return length;
    }
    // A blank line ends a block; interim 1xx blocks are skipped, so m_status and m_headersDone
    // describe the final answer only.
    long status = 0;
    curl_easy_getinfo(call->m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return length;
    call->m_status = int(status);
    call->m_headersDone = true;
    const qint64 announced = call->announcedLength();
    // A negative limit means none. With a limit of 1000 and "Content-Length: 5000", the call stops
    // before any body byte arrives.
    if (call->m_sizeLimit >= 0 && announced > call->m_sizeLimit) {
        qCWarning(lcApi).noquote() << "reply over its size limit, cut off:" << call->m_url
                                   << QStringLiteral("received 0 bytes, announced %1, limit %2")
                                          .arg(announced).arg(call->m_sizeLimit);
        call->m_stopError = TooLargeError;
        call->m_stopReason = QStringLiteral("too large: %1 bytes announced, at most %2 allowed")
                                 .arg(announced).arg(call->m_sizeLimit);
        return 0;
    }
    // The caller's check sees complete headers; any non-empty reason cancels the call.
    if (call->m_headerCheck) {
        const QString why = call->m_headerCheck();
        if (!why.isEmpty()) {
            call->m_stopError = OperationCanceledError;
            call->m_stopReason = why;
            return 0;
        }
    }
    return length;
}

// The chunk is counted before the check: with a limit of 100, 80 bytes received and a 30-byte
// chunk, m_received becomes 110 and the call stops. With a sink, the body is not kept in m_body.
size_t ApiCall::writeCallback(char *data, size_t size, size_t count, void *self)
{
    auto *call = static_cast<ApiCall *>(self);
    const qint64 length = qint64(size * count);
    call->m_received += length;
    if (call->m_sizeLimit >= 0 && call->m_received > call->m_sizeLimit) {
        qCWarning(lcApi).noquote() << "reply over its size limit, cut off:" << call->m_url
                                   << QStringLiteral("received %1 bytes, announced %2, limit %3")
                                          .arg(call->m_received).arg(qMax<qint64>(call->announcedLength(), 0))
                                          .arg(call->m_sizeLimit);
        call->m_stopError = TooLargeError;
        call->m_stopReason = QStringLiteral("too large: more than %1 bytes").arg(call->m_sizeLimit);
        return 0;
    }
    if (call->m_sink) {
        const QString why = call->m_sink(data, length);
        if (!why.isEmpty()) {
            call->m_stopError = OperationCanceledError;
            call->m_stopReason = why;
            return 0;
        }
    } else {
        call->m_body.append(data, int(length));
    }
    // Only flagged here; deliver() emits one progress signal for however many chunks came since
    // the last one.
    call->m_progressPending = true;
    return size_t(length);
}

void ApiCall::deliver()
{
    if (!m_progressPending)
        return;
    m_progressPending = false;
    emit progress(m_received, announcedLength());
}

// Guarded by m_running, so a completion after abort() does nothing. readResult() needs the handle,
// so it runs before release(), and the last progress goes out before finished.
void ApiCall::transferDone(CURLcode result)
{
    if (!m_running)
        return;
    m_running = false;
    readResult(result);
    release();
    deliver();
    finish();
}

// A call that is not running ignores this; an empty reason becomes "Operation canceled".
void ApiCall::abort(Error error, const QString &reason)
{
    if (!m_running)
        return;
    m_running = false;
    // Taken from libcurl at once: the connection closes, nothing more is read.
    if (m_transport)
        m_transport->remove(m_easy);
    m_stopError = error;
    m_stopReason = reason.isEmpty() ? QStringLiteral("Operation canceled") : reason;
    readResult(CURLE_ABORTED_BY_CALLBACK);
    release();
    finish();
}

// Precedence: a callback's stop error, then a stall, then libcurl's header limits, then libcurl's
// result, then the HTTP status. Status and redirect target are read first, so they are kept even
// when an error is reported.
void ApiCall::readResult(CURLcode result)
{
    if (m_easy) {
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        m_status = int(status);
        char *target = nullptr;
        if (curl_easy_getinfo(m_easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            m_redirectTarget = QString::fromUtf8(target);
    }
    if (m_stopError != NoError) {
        m_error = m_stopError;
        m_errorString = m_stopReason;
        return;
    }
    if (result == CURLE_OPERATION_TIMEDOUT && m_stallSeconds > 0
        && QByteArray(m_curlError).startsWith("Operation too slow")) {
        m_error = StalledError;
        m_errorString = QStringLiteral("stalled: no data for %1 s").arg(m_stallSeconds);
        return;
    }
    // libcurl's own bound on a header line (it reports running out of room) or on all of
    // them ends the transfer as one of ours.
    const QByteArray detail(m_curlError);
    // Only before the headers are complete, and judged by the result code or words in libcurl's
    // message.
    if (result != CURLE_OK && !m_headersDone
        && (result == CURLE_OUT_OF_MEMORY || detail.contains("Rejected") || detail.contains("large"))) {
        m_error = TooLargeError;
        m_errorString = QStringLiteral("headers over their limit: ") + QString::fromUtf8(detail);
        return;
    }
    if (result != CURLE_OK) {
        m_error = errorForResult(result);
        // libcurl's detailed message is preferred; an empty error buffer falls back to the generic
        // text for the code.
        m_errorString = QString::fromUtf8(m_curlError[0] ? m_curlError : curl_easy_strerror(result));
        return;
    }
    m_error = errorForStatus(m_status);
    if (m_error != NoError)
        m_errorString = QStringLiteral("HTTP status %1").arg(m_status);
}

// Each pointer is nulled after it is freed, so a second call, as from the destructor after finish,
// does nothing.
void ApiCall::release()
{
    if (m_easy) {
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
    }
    if (m_mime) {
        curl_mime_free(m_mime);
        m_mime = nullptr;
    }
    if (m_headerList) {
        curl_slist_free_all(m_headerList);
        m_headerList = nullptr;
    }
}

// Runs only once, whichever path reaches it first; deleteLater lets receivers of finished still
// read the call while the signal is delivered.
void ApiCall::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished(this);
    deleteLater();
}
