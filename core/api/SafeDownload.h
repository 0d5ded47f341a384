#pragma once

#include "ReleaseSignature.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class ApiCall;
class CurlTransport;
class QSaveFile;

// Fetches one file into a temporary file beside its target and renames it into place only
// when the transfer ended without error, with a success status, with a body, when a
// digest is known, with that SHA-256, and with the publisher's signature of its kind by a
// pinned key (stored beside it, ReleaseSignature). Anything else leaves the target as it was.
// Executables are fetched over HTTPS only; plain HTTP is allowed to loopback addresses, and
// every redirect is held to the same rule (each hop is a call of its own). A body larger
// than its announced length or than `maxBytes`, headers over their limit, a transfer that
// brings no data for `stallMs` (counted in whole seconds) or has not ended `deadlineMs`
// after its start, is given up. A symbolic link at the target's name is never written
// through: the download fails and the link stays as it is.
class SafeDownload : public QObject
{
    Q_OBJECT
public:
    SafeDownload(CurlTransport *transport, const QUrl &url, const QString &targetPath,
                 const QByteArray &expectedSha256Hex, qint64 maxBytes, int stallMs, int deadlineMs,
                 QObject *parent = nullptr);
    ~SafeDownload() override;

    // Starts the transfer; false (with errorString()) when it could not even start.
    bool start();
    // The file is a program of `kind`, and `signature` the one announced with it; without
    // a signature the download is refused as "unsigned".
    void requireSignature(ReleaseSignature::Kind kind, const QByteArray &signature);
    // Ends a running transfer as failed with `reason`; the temporary file is removed.
    void cancel(const QString &reason);
    bool isRunning() const { return m_call != nullptr; }
    bool succeeded() const { return m_succeeded; }
    QString errorString() const { return m_error; }
    QString targetPath() const { return m_targetPath; }

signals:
    void progress(qint64 received, qint64 total);
    // Emitted once, after the target is in place or the attempt has been given up.
    void finished();

private:
    bool request(const QUrl &url);
    QString checkHeaders() const;
    QString store(const char *data, qint64 size);
    // Writes what store() gathered; an empty text, or why it could not.
    QString flush();
    void onFinished(ApiCall *call);
    void fail(const QString &reason);

    CurlTransport *m_transport;
    QUrl m_url;
    QString m_targetPath;
    QByteArray m_expectedSha256;
    ReleaseSignature::Kind m_kind = ReleaseSignature::Client;
    QByteArray m_signature;
    qint64 m_maxBytes;
    int m_stallMs;
    int m_deadlineMs;
    QSaveFile *m_file = nullptr;
    QPointer<ApiCall> m_call;
    qint64 m_startedMs = 0;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    // Small chunks (a server may send the file a byte at a time) gathered for one write.
    QByteArray m_pending;
    qint64 m_received = 0;
    qint64 m_written = 0;
    int m_redirects = 0;
    bool m_succeeded = false;
    QString m_abortReason;
    QString m_error;
};
