#pragma once

#include "ApiForm.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <curl/curl.h>

#include <functional>

class CurlTransport;

// One HTTP request as a job: set it up, start() it, and it reports once through
// finished(ApiCall *), then deletes itself. It is sent by libcurl (CurlTransport) on a
// connection of its own, which closes when the call ends, however it ends; every limit is
// libcurl's or is checked in libcurl's callbacks, so nothing is read past one.
class ApiCall : public QObject
{
    Q_OBJECT
public:
    // The values up to 499 are numbered as Qt's network errors (the logs and the public-IP
    // lookup's message carry the number); the rest are this client's own.
    enum Error {
        NoError = 0,
        ConnectionRefusedError = 1,
        RemoteHostClosedError = 2,
        HostNotFoundError = 3,
        TimeoutError = 4,
        OperationCanceledError = 5,
        SslHandshakeFailedError = 6,
        TooManyRedirectsError = 10,
        UnknownNetworkError = 99,
        ContentAccessDenied = 201,
        ContentOperationNotPermittedError = 202,
        ContentNotFoundError = 203,
        AuthenticationRequiredError = 204,
        ContentConflictError = 206,
        ContentGoneError = 207,
        UnknownContentError = 299,
        ProtocolUnknownError = 301,
        ProtocolFailure = 399,
        InternalServerError = 401,
        OperationNotImplementedError = 402,
        ServiceUnavailableError = 403,
        UnknownServerError = 499,
        StalledError = 1001,          // no data for the stall time
        TooLargeError = 1002,         // headers or body over their limit
        AddressRefusedError = 1003,   // the address is outside the call's reach
    };
    Q_ENUM(Error)
    enum class Method { Get, Post };
    // Where the call may connect. Secure: HTTPS, or plain HTTP to a loopback address;
    // PublicHttps: HTTPS to addresses that are neither loopback, private nor link-local;
    // Any: HTTP or HTTPS anywhere (plain GETs that carry no secret).
    enum class Reach { Secure, PublicHttps, Any };

    // Takes each chunk of the body in place of the call's buffer: an empty text to go on,
    // or why the transfer ends.
    using Sink = std::function<QString(const char *data, qint64 size)>;
    // Runs once the headers of the final answer are in: an empty text to go on, or why the
    // transfer ends.
    using HeaderCheck = std::function<QString()>;

    ApiCall(CurlTransport *transport, const QString &url, QObject *parent = nullptr);
    ~ApiCall() override;

    // What the call was sent for (an endpoint of the API client, -1 for none) and which
    // kind of reply it expects; the call only carries them.
    void setEndpoint(int endpoint) { m_endpoint = endpoint; }
    int endpoint() const { return m_endpoint; }
    void setKind(int kind) { m_kind = kind; }
    int kind() const { return m_kind; }

    // Sent in this order; a header with an empty value goes out empty.
    void setHeaders(const QList<QPair<QByteArray, QByteArray>> &headers) { m_headers = headers; }
    // A POST of `body` as "application/json".
    void setJsonBody(const QByteArray &body);
    // A POST of `form` as form-data.
    void setForm(const ApiForm &form);
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setStallSeconds(int seconds) { m_stallSeconds = seconds; }
    // The most the body may bring, announced or received; -1 for no limit (a sink's own).
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    void setReach(Reach reach) { m_reach = reach; }
    void setSink(Sink sink) { m_sink = std::move(sink); }
    void setHeaderCheck(HeaderCheck check) { m_headerCheck = std::move(check); }

    // Starts the transfer. False when it could not start: the call then still finishes,
    // with its error, once the caller has returned.
    bool start();
    // Ends a running call now with `error`: finished() is emitted before this returns.
    void abort(Error error = OperationCanceledError, const QString &reason = QString());

    bool isRunning() const { return m_running; }
    bool isFinished() const { return m_finished; }
    Method method() const { return m_method; }
    QString url() const { return m_url; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    // The HTTP status of the answer; 0 when none came.
    int httpStatus() const { return m_status; }
    QByteArray body() const { return m_body; }
    QByteArray rawHeader(const QByteArray &name) const;
    // The body's announced length; -1 when there is none.
    qint64 announcedLength() const;
    qint64 received() const { return m_received; }
    // Where a redirect (not followed) pointed, as an absolute URL.
    QString redirectTarget() const { return m_redirectTarget; }

signals:
    void progress(qint64 received, qint64 total);
    void finished(ApiCall *call);

private:
    friend class CurlTransport;

    static size_t writeCallback(char *data, size_t size, size_t count, void *self);
    static size_t headerCallback(char *data, size_t size, size_t count, void *self);
    static curl_socket_t openSocketCallback(void *self, curlsocktype purpose, struct curl_sockaddr *address);
    bool prepare();
    // libcurl's transfer of this call ended with `result` (CurlTransport).
    void transferDone(CURLcode result);
    // Tells what arrived since the last time (CurlTransport, after libcurl has returned).
    void deliver();
    // The transport is going away before this call.
    void detachTransport() { m_transport = nullptr; }
    void readResult(CURLcode result);
    void release();
    void finish();

    CurlTransport *m_transport;
    QString m_url;
    int m_endpoint = -1;
    int m_kind = 0;
    Method m_method = Method::Get;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_jsonBody;
    ApiForm m_form;
    bool m_isForm = false;
    int m_timeoutMs = 0;
    int m_stallSeconds = 0;
    qint64 m_sizeLimit = -1;
    Reach m_reach = Reach::Secure;
    Sink m_sink;
    HeaderCheck m_headerCheck;

    CURL *m_easy = nullptr;
    curl_slist *m_headerList = nullptr;
    curl_mime *m_mime = nullptr;
    char m_curlError[CURL_ERROR_SIZE] = {};
    QElapsedTimer m_clock;
    bool m_running = false;
    bool m_finished = false;
    // Set inside libcurl's callbacks when one of them ends the transfer.
    Error m_stopError = NoError;
    QString m_stopReason;

    Error m_error = NoError;
    QString m_errorString;
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_responseHeaders;
    qint64 m_headerBytes = 0;
    bool m_headersDone = false;
    qint64 m_received = 0;
    bool m_progressPending = false;
    QByteArray m_body;
    QString m_redirectTarget;
};
