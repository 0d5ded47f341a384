#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Keeps secrets (the remembered password, the session token) in the operating system's
// credential store. The store's jobs run on a thread of their own, with its own event
// loop; a caller waits for its answer there, bounded by the configured time-out, so no
// timer, reply or other event of the caller's thread runs in the meantime.
//
// When the store cannot be reached (no session bus, no secret service, no answer in time,
// or a program elevated through pkexec, whose store would be root's and not the user's),
// one warning says why and every call answers at once: `value` gives what this run set,
// `setValue` reports false, and the caller keeps the secret elsewhere.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    explicit CredentialStore(QObject *parent = nullptr);
    ~CredentialStore() override;

    // The stored value, or the in-memory one once the store is known to be unreachable.
    // An entry that does not exist reads as the empty text.
    QString value(const QString &key);

    // Keeps `secret` under `key`; an empty secret removes the entry. Returns false when the
    // store could not take it (the value is then kept in memory only).
    bool setValue(const QString &key, const QString &secret);

    // Starts reading `keys` without waiting; a later `value` takes the answer.
    void prefetch(const QStringList &keys);

    bool isAvailable() const { return !unavailable; }

private:
    struct Call;
    enum class Kind { Read, Write, Remove };
    enum class Outcome { Done, NotFound, Failed };
    std::shared_ptr<Call> start(Kind kind, const QString &key, const QString &secret = QString());
    // Waits for `call`; Failed (and the store marked unreachable) on an error or when no
    // answer came in time.
    Outcome finish(const std::shared_ptr<Call> &call, QString *secret = nullptr);
    void markUnavailable(const QString &reason);
    // Runs on the store's thread: the job and its answer stay there.
    static void runJob(const std::shared_ptr<Call> &call, const QString &service, QObject *context);

    QString service;
    int timeoutMs = 5000;
    bool unavailable = false;
    QHash<QString, QString> cache;   // values known to be in the store, or memory-only ones
    QHash<QString, bool> loaded;
    QHash<QString, std::shared_ptr<Call>> pendingReads;
};
