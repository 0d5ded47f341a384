#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace QKeychain {
class Job;
}

// Keeps secrets (the remembered password, the session token) in the operating system's
// credential store instead of a file. The store's jobs are asynchronous; each call here
// waits for its job in a local event loop, bounded by the configured time-out.
//
// When the store cannot be reached (no secret service, or a program elevated through
// pkexec, whose store would be root's and not the user's) the secrets live in memory for
// the rest of the run: one warning says why, and nothing falls back to clear text.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    explicit CredentialStore(QObject *parent = nullptr);

    // The stored value, or the in-memory one once the store is known to be unreachable.
    // An entry that does not exist reads as the empty text.
    QString value(const QString &key);

    // Keeps `secret` under `key`; an empty secret removes the entry. Returns false when the
    // store could not take it (the value is then kept in memory only).
    bool setValue(const QString &key, const QString &secret);

    bool isAvailable() const { return !unavailable; }

private:
    enum class Outcome { Done, NotFound, Failed };
    Outcome runRead(const QString &key, QString *secret);
    Outcome runWrite(const QString &key, const QString &secret);
    // Starts `job` for `key` and waits for it; false (and the store marked unreachable)
    // when no answer came in time.
    bool runJob(QKeychain::Job *job, const QString &key);
    void markUnavailable(const QString &reason);

    QString service;
    int timeoutMs = 5000;
    bool unavailable = false;
    QHash<QString, QString> cache;   // values known to be in the store, or memory-only ones
    QHash<QString, bool> loaded;
};
