#include "CredentialStore.h"

#include "AppConfig.h"
#include "CredentialBus.h"
#include "SettingsLogCategories.h"

#include <qt5keychain/keychain.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QtDebug>

// One job's request and answer, shared between the caller and the store's thread. A
// caller that gave up waiting leaves it to the job, which fills it in whenever it ends.
struct CredentialStore::Call {
    Kind kind = Kind::Read;
    QString key;
    QString secret;
    QDeadlineTimer deadline;

    QMutex mutex;
    QWaitCondition ended;
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
};

namespace {

// The secret service's client library keeps its bus connection on the thread that first
// used it, so every store of the process shares one thread, which lives as long as the
// application object.
struct StoreThread {
    QThread *thread = nullptr;
    QObject *context = nullptr; // lives in `thread`; the jobs are started through it
};

StoreThread &storeThread()
{
    static StoreThread shared;
    return shared;
}

void stopStoreThread()
{
    StoreThread &shared = storeThread();
    if (!shared.thread)
        return;
    shared.thread->quit();
    // A job that never returned to its event loop keeps the thread; the program must
    // still be able to end, so the thread is then left to the end of the process.
    if (shared.thread->wait(qMax(AppConfig::instance().intValue(AppConfig::CredentialTimeoutMs), 100)))
        delete shared.thread;
    shared = StoreThread();
}

QObject *storeContext()
{
    StoreThread &shared = storeThread();
    if (!shared.thread) {
        shared.thread = new QThread;
        shared.thread->setObjectName(QStringLiteral("credentials"));
        shared.context = new QObject;
        shared.context->moveToThread(shared.thread);
        QObject::connect(shared.thread, &QThread::finished, shared.context, &QObject::deleteLater);
        shared.thread->start();
        qAddPostRoutine(stopStoreThread);
    }
    return shared.context;
}

} // namespace

CredentialStore::CredentialStore(QObject *parent)
    : QObject(parent)
    , service(AppConfig::instance().value(AppConfig::CredentialService))
    , timeoutMs(AppConfig::instance().intValue(AppConfig::CredentialTimeoutMs))
{
    QString reason;
    // An elevated copy would read and fill root's store, which the user's client never sees.
    if (!qEnvironmentVariableIsEmpty("PKEXEC_UID"))
        markUnavailable(QStringLiteral("the program runs elevated through pkexec"));
    else if (!CredentialBus::present(&reason))
        markUnavailable(reason);
}

CredentialStore::~CredentialStore() = default;

void CredentialStore::markUnavailable(const QString &reason)
{
    if (unavailable)
        return;
    unavailable = true;
    pendingReads.clear();
    qCWarning(lcSettings).noquote() << "credential store not reachable (" + reason
                                + "): the password and session stay in the user data file";
}

std::shared_ptr<CredentialStore::Call> CredentialStore::start(Kind kind, const QString &key, const QString &secret)
{
    auto call = std::make_shared<Call>();
    call->kind = kind;
    call->key = key;
    call->secret = secret;
    call->deadline = QDeadlineTimer(timeoutMs);
    QObject *context = storeContext();
    QMetaObject::invokeMethod(
        context, [call, service = service, context] { runJob(call, service, context); }, Qt::QueuedConnection);
    return call;
}

CredentialStore::Outcome CredentialStore::finish(const std::shared_ptr<Call> &call, QString *secret)
{
    QMutexLocker lock(&call->mutex);
    while (!call->finished) {
        if (!call->ended.wait(&call->mutex, call->deadline))
            break;
    }
    if (!call->finished) {
        lock.unlock();
        markUnavailable(QStringLiteral("no answer in time"));
        return Outcome::Failed;
    }
    if (call->error == QKeychain::EntryNotFound)
        return Outcome::NotFound;
    if (call->error != QKeychain::NoError) {
        const QString reason = call->errorString;
        lock.unlock();
        markUnavailable(reason);
        return Outcome::Failed;
    }
    if (secret)
        *secret = call->secret;
    return Outcome::Done;
}

void CredentialStore::runJob(const std::shared_ptr<Call> &call, const QString &service, QObject *context)
{
    QKeychain::Job *job = nullptr;
    switch (call->kind) {
    case Kind::Read:
        job = new QKeychain::ReadPasswordJob(service, context);
        break;
    case Kind::Write: {
        auto *write = new QKeychain::WritePasswordJob(service, context);
        write->setTextData(call->secret);
        job = write;
        break;
    }
    case Kind::Remove:
        job = new QKeychain::DeletePasswordJob(service, context);
        break;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(call->key);
    QObject::connect(job, &QKeychain::Job::finished, job, [call](QKeychain::Job *done) {
        QMutexLocker lock(&call->mutex);
        call->error = done->error();
        call->errorString = done->errorString();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            call->secret = read->textData();
        call->finished = true;
        call->ended.wakeAll();
    });
    job->start();
}

void CredentialStore::prefetch(const QStringList &keys)
{
    if (unavailable)
        return;
    for (const QString &key : keys) {
        if (!loaded.value(key) && !pendingReads.contains(key))
            pendingReads.insert(key, start(Kind::Read, key));
    }
}

QString CredentialStore::value(const QString &key)
{
    if (unavailable || loaded.value(key))
        return cache.value(key);
    std::shared_ptr<Call> call = pendingReads.take(key);
    if (!call)
        call = start(Kind::Read, key);
    QString secret;
    switch (finish(call, &secret)) {
    case Outcome::Done:
        cache.insert(key, secret);
        loaded.insert(key, true);
        break;
    case Outcome::NotFound:
        cache.insert(key, QString());
        loaded.insert(key, true);
        break;
    case Outcome::Failed:
        break;
    }
    return cache.value(key);
}

bool CredentialStore::setValue(const QString &key, const QString &secret)
{
    if (!unavailable && loaded.value(key) && cache.value(key) == secret)
        return true;
    // A read still on its way would answer with the value this call replaces.
    pendingReads.remove(key);
    cache.insert(key, secret);
    if (unavailable)
        return false;
    const Outcome outcome = finish(start(secret.isEmpty() ? Kind::Remove : Kind::Write, key, secret));
    // Removing an entry that is not there is no failure.
    if (outcome == Outcome::Failed || (outcome == Outcome::NotFound && !secret.isEmpty()))
        return false;
    loaded.insert(key, true);
    return true;
}
