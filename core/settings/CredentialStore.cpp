#include "CredentialStore.h"

#include "AppConfig.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>
#include <QtDebug>

namespace {

// Runs `job` to its end or to the time-out; false on time-out. A job still running at the
// time-out deletes itself when it finishes.
bool waitFor(QKeychain::Job *job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return false;
    }
    job->deleteLater();
    return true;
}

} // namespace

CredentialStore::CredentialStore(QObject *parent)
    : QObject(parent)
    , service(AppConfig::instance().value(AppConfig::CredentialService))
    , timeoutMs(AppConfig::instance().intValue(AppConfig::CredentialTimeoutMs))
{
    // An elevated copy would read and fill root's store, which the user's client never sees.
    if (!qEnvironmentVariableIsEmpty("PKEXEC_UID"))
        markUnavailable(QStringLiteral("the program runs elevated through pkexec"));
}

void CredentialStore::markUnavailable(const QString &reason)
{
    if (unavailable)
        return;
    unavailable = true;
    qWarning().noquote() << "credential store not reachable (" + reason
                                + "): the password and session are kept for this run only";
}

bool CredentialStore::runJob(QKeychain::Job *job, const QString &key)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    if (waitFor(job, timeoutMs))
        return true;
    markUnavailable(QStringLiteral("no answer in time"));
    return false;
}

CredentialStore::Outcome CredentialStore::runRead(const QString &key, QString *secret)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    if (!runJob(job, key))
        return Outcome::Failed;
    if (job->error() == QKeychain::EntryNotFound)
        return Outcome::NotFound;
    if (job->error() != QKeychain::NoError) {
        markUnavailable(job->errorString());
        return Outcome::Failed;
    }
    *secret = job->textData();
    return Outcome::Done;
}

CredentialStore::Outcome CredentialStore::runWrite(const QString &key, const QString &secret)
{
    QKeychain::Job *job = nullptr;
    if (secret.isEmpty()) {
        auto *remove = new QKeychain::DeletePasswordJob(service);
        job = remove;
    } else {
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setTextData(secret);
        job = write;
    }
    if (!runJob(job, key))
        return Outcome::Failed;
    // Removing an entry that is not there is no failure.
    if (job->error() == QKeychain::NoError || (secret.isEmpty() && job->error() == QKeychain::EntryNotFound))
        return Outcome::Done;
    markUnavailable(job->errorString());
    return Outcome::Failed;
}

QString CredentialStore::value(const QString &key)
{
    if (unavailable || loaded.value(key))
        return cache.value(key);
    QString secret;
    switch (runRead(key, &secret)) {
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
    cache.insert(key, secret);
    if (unavailable)
        return false;
    if (runWrite(key, secret) != Outcome::Done)
        return false;
    loaded.insert(key, true);
    return true;
}
