#include "InstallSequence.h"

#include "CopyRelay.h"
#include "DataManager.h"
#include "DirectoryScan.h"
#include "FolderLock.h"
#include "InstallFolderGuard.h"
#include "InstallFootprint.h"
#include "InstallRecord.h"
#include "Privileges.h"
#include "SetupLogCategories.h"
#include "StagedInstall.h"
#include "VoHttpManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QProcess>
#include <QtConcurrent>
#include <QtDebug>

namespace {

bool isLinux()
{
    return InstallFootprint::currentPlatform() == InstallFootprint::Linux;
}

// The package Install was unpacked from, which it names in ORV_PACKAGE; empty when
// started from a distribution folder.
QString packagePath()
{
    const QString package = qEnvironmentVariable("ORV_PACKAGE");
    return QDir::isAbsolutePath(package) ? QDir::cleanPath(package) : QString();
}

} // namespace

InstallSequence::InstallSequence(QObject *parent)
    : QObject(parent), m_distribution(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()))
{
}

InstallSequence::~InstallSequence()
{
    if (m_cancel)
        m_cancel->store(true);
    m_worker.waitForFinished();
    m_cleanup.waitForFinished();
    // Claimed but never installed (a refusal after the claim, or a run cut short).
    m_lock.reset();
    removeCreatedParents();
}

InstallPreflight::Finding InstallSequence::check(const QString &path, bool autoStart, bool shortcut) const
{
    InstallPreflight::Request request;
    request.target = path;
    request.distribution = m_distribution;
    request.menuEntry = shortcut;
    request.autostartEntry = autoStart;
    request.unixEntries = isLinux();
    request.administrator = Privileges::isAdministrator();
    request.fromPackage = !packagePath().isEmpty();
    if (!m_scan)
        m_scan = DirectoryScan::of(m_distribution);
    request.scan = m_scan;
    return InstallPreflight::check(request);
}

namespace {

QVariantMap findingMap(const InstallPreflight::Finding &finding)
{
    const QLocale locale = QLocale::c();
    return {
        {QStringLiteral("ok"), finding.ok()},
        {QStringLiteral("reason"), finding.code()},
        {QStringLiteral("message"), finding.text()},
        {QStringLiteral("detail"), finding.detail},
        {QStringLiteral("needed"), finding.needed},
        {QStringLiteral("available"), finding.available},
        // Megabytes of 10^6 bytes, the unit of every size the screens show.
        {QStringLiteral("neededText"), locale.formattedDataSize(finding.needed, 1, QLocale::DataSizeSIFormat)},
        {QStringLiteral("availableText"), locale.formattedDataSize(finding.available, 1, QLocale::DataSizeSIFormat)},
        {QStringLiteral("canElevate"), finding.canElevate},
        {QStringLiteral("noElevation"), finding.noElevation},
    };
}

} // namespace

QVariantMap InstallSequence::preflight(QString path, bool autoStart, bool shortcut)
{
    const InstallPreflight::Finding finding = check(path, autoStart, shortcut);
    if (!finding.ok())
        qCWarning(lcSetup).noquote() << "preflight refused" << path << ":" << finding.text();
    return findingMap(finding);
}

void InstallSequence::refuse(const InstallPreflight::Finding &finding, const QString &path)
{
    m_failure = failureOf(finding.text(), path);
    m_failure.insert(QStringLiteral("check"), findingMap(finding));
    emit finished(finding.reason == InstallPreflight::NoSpace ? NoSpace : Refused, finding.text());
}

// The reasons name a step, then paths, then the system's (or the check's) words after the
// last ": ". The path shown is the one inside the installation (a staging path as the
// installed one will be), or the installation folder itself.
QVariantMap InstallSequence::failureOf(const QString &reason, const QString &path) const
{
    const int cut = reason.lastIndexOf(QLatin1String(": "));
    // Without the system's words the screens' own text says it all.
    const QString detail = cut < 0 ? QString() : reason.mid(cut + 2);
    const QString named = cut < 0 ? reason : reason.left(cut);
    QString shown = path;
    const QString staging = StagedInstall::stagingPath(path);
    for (const QString &folder : {staging, StagedInstall::previousPath(path), path}) {
        const int at = named.lastIndexOf(folder);
        if (folder.isEmpty() || at < 0)
            continue;
        QString found = named.mid(at);
        for (const QLatin1String &tail : {QLatin1String(" into place"), QLatin1String(" aside")}) {
            if (found.endsWith(tail))
                found.chop(tail.size());
        }
        if (folder == staging)
            found = path + found.mid(staging.size());
        if (found.startsWith(path))
            shown = found;
        break;
    }
    return {{QStringLiteral("path"), shown}, {QStringLiteral("detail"), detail}};
}

void InstallSequence::start(QString path, int languageIndex, bool autoStart, bool shortcut, QObject *http)
{
    if (m_running)
        return;
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    m_failure.clear();
    InstallPreflight::Finding finding;
    // A caller that already holds the folder checked it before claiming it: only the check
    // with the folder held remains.
    if (!m_lock || m_lock->folder() != path) {
        finding = check(path, autoStart, shortcut);
        if (!finding.ok()) {
            refuse(finding, path);
            return;
        }
        QString busy;
        if (!claim(path, &busy)) {
            m_failure = failureOf(busy, path);
            emit finished(Busy, busy);
            return;
        }
    }
    // Checked (again) with the leftovers gone and the folder held.
    finding = check(path, autoStart, shortcut);
    if (!finding.ok()) {
        m_lock.reset();
        removeCreatedParents();
        refuse(finding, path);
        return;
    }

    m_running = true;
    m_path = path;
    m_autoStart = autoStart;
    m_shortcut = shortcut;
    m_percent = -1;

    DataManager *settings = DataManager::getInstance();
    settings->readDataFromFile(path + QLatin1Char('/'));
    if (languageIndex >= 0)
        settings->changeLanguage(languageIndex);
    if (auto *api = qobject_cast<VoHttpManager *>(http))
        reportLanguage(api);
    settings->setInstallPath(path);

    m_cancel = std::make_shared<std::atomic_bool>(false);
    auto *relay = new CopyRelay;
    connect(relay, &CopyRelay::progress, this, [this](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != m_percent) {
            m_percent = percent;
            emit progress(percent);
        }
        emit bytesCopied(double(done), double(total));
    });
    connect(relay, &CopyRelay::finished, this, &InstallSequence::copied);
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    // One object for the whole run: it holds the target's folder as the preflight found it.
    m_install = std::make_shared<StagedInstall>(m_distribution, path);
    m_install->setCancelFlag(cancel.get());
    // The package removes the folder it unpacked this run's programs into.
    m_install->setDistributionIsDisposable(!packagePath().isEmpty());
    m_install->setScan(m_scan);
    m_install->expectTarget(finding.targetExists, finding.targetDevice, finding.targetInode);
    m_install->onProgress = [relay](qint64 done, qint64 total) { emit relay->progress(done, total); };
    m_files = std::make_shared<QList<QByteArray>>();
    const std::shared_ptr<QList<QByteArray>> files = m_files;
    const std::shared_ptr<StagedInstall> install = m_install;
    m_worker = QtConcurrent::run(QThreadPool::globalInstance(), [relay, cancel, files, install] {
        const bool ok = install->stage();
        *files = install->installedFiles();
        emit relay->finished(ok, install->errorString());
        relay->deleteLater();
    });
}

bool InstallSequence::claim(const QString &path, QString *error)
{
    const QString folder = QDir::cleanPath(path);
    if (m_lock && m_lock->folder() == folder)
        return true;
    m_lock.reset();
    removeCreatedParents();
    // Without root the lock lies beside the target: its parent folders are made first,
    // as a path typed into the field names them, and noted, so that they go again when
    // nothing is installed in them.
    const QString parent = QFileInfo(folder).path();
    for (QString missing = parent; !QFileInfo(missing).exists() && !QFileInfo(missing).isSymLink();
         missing = QFileInfo(missing).path())
        m_createdParents << missing;
    if (!Privileges::makeFolders(parent)) {
        *error = QStringLiteral("cannot create folder %1: %2").arg(parent, qt_error_string());
        removeCreatedParents();
        return false;
    }
    auto lock = std::make_shared<FolderLock>();
    if (!lock->acquire(folder)) {
        *error = lock->errorString();
        removeCreatedParents();
        return false;
    }
    m_lock = lock;
    // What an interrupted run left beside the target goes first, so that the target
    // holds its complete earlier installation again.
    StagedInstall::recover(folder);
    return true;
}

void InstallSequence::reportLanguage(VoHttpManager *http)
{
    const QString language = DataManager::getInstance()->getSoftUseLanguage();
    // The two systems' reports have always put the flag in different fields.
    if (isLinux())
        http->pushLog(QStringLiteral("language"), QString(), QStringLiteral("1"), language);
    else
        http->pushLog(QStringLiteral("language"), QStringLiteral("1"), QString(), language);
}

void InstallSequence::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void InstallSequence::copied(bool ok, const QString &error)
{
    const std::shared_ptr<StagedInstall> staged = std::move(m_install);
    StagedInstall &install = *staged;
    if (m_cancel->load()) {
        install.discard();
        end(Cancelled, QString());
        return;
    }
    if (!ok) {
        end(CopyFailed, error);
        return;
    }
    QString reason;
    if (!writeIntoStaging(install.stagingFolder(), &reason)) {
        install.discard();
        end(RecordFailed, reason);
        return;
    }
    if (!install.swap()) {
        install.discard();
        end(SwapFailed, install.errorString());
        return;
    }
    // The earlier installation goes in the background, the folder locked until it is
    // gone; a run that ends first leaves it for the next one.
    const std::shared_ptr<FolderLock> lock = std::move(m_lock);
    m_cleanup = QtConcurrent::run(QThreadPool::globalInstance(), [staged, lock] {
        staged->removePrevious();
        lock->release();
    });
    // The new installation is in place; an entry that could not be written still makes
    // the outcome a failure of its own.
    const QString entryError = createEntries();
    end(entryError.isEmpty() ? Installed : EntriesFailed, entryError);
}

// The run scripts and the record are part of the installation: they go in with it.
bool InstallSequence::writeIntoStaging(const QString &staging, QString *error)
{
    InstallRecord record;
    record.version = DataManager::getInstance()->getSoftVersion();
    record.files = *m_files;
    // The folders an earlier Install made stay noted through upgrades.
    InstallRecord earlier;
    if (earlier.load(m_path))
        record.createdFolders = earlier.createdFolders;
    for (const QString &folder : qAsConst(m_createdParents)) {
        if (!record.createdFolders.contains(folder))
            record.createdFolders << folder;
    }
    const InstallFootprint footprint = InstallFootprint::current(m_path);
    for (const InstallFootprint::Item &item : footprint.made(m_shortcut, m_autoStart)) {
        switch (item.type) {
        case InstallFootprint::RunScript:
            if (!footprint.make(item, error, staging))
                return false;
            record.runScripts << item.path;
            record.files << QFile::encodeName(QFileInfo(item.path).fileName());
            break;
        case InstallFootprint::MenuEntry:
        case InstallFootprint::AutostartEntry:
        case InstallFootprint::Shortcut:
        case InstallFootprint::Launcher:
            record.entries << item.path;
            break;
        case InstallFootprint::LogonTask:
            record.logonTask = item.path;
            break;
        case InstallFootprint::RegistryValue:
            record.registryValues.append({item.path, item.name});
            break;
        }
    }
    record.files << InstallRecord::fileName().toUtf8();
    return record.save(staging, error);
}

QString InstallSequence::createEntries()
{
    const InstallFootprint footprint = InstallFootprint::current(m_path);
    QString error;
    if (m_shortcut) {
        for (const InstallFootprint::Item &item : footprint.items()) {
            if (item.type == InstallFootprint::Shortcut && item.when == InstallFootprint::Obsolete
                && !InstallFootprint::remove(item, &error))
                qCWarning(lcSetup).noquote() << error;
        }
    }
    for (const InstallFootprint::Item &item : footprint.made(m_shortcut, m_autoStart)) {
        if (item.type != InstallFootprint::RunScript && !footprint.make(item, &error))
            return error;
    }
    if (m_autoStart)
        DataManager::getInstance()->setIsBootUp(true);
    return QString();
}

void InstallSequence::end(Outcome outcome, const QString &reason)
{
    m_running = false;
    m_lock.reset();
    if (outcome != Installed && outcome != EntriesFailed)
        removeCreatedParents();
    m_createdParents.clear();
    if (!reason.isEmpty()) {
        qCWarning(lcSetup).noquote() << "install" << QMetaEnum::fromType<Outcome>().valueToKey(outcome) << ":" << reason;
        m_failure = failureOf(reason, m_path);
    }
    emit finished(outcome, reason);
}

// Deepest first, each only while empty.
void InstallSequence::removeCreatedParents()
{
    for (const QString &folder : qAsConst(m_createdParents)) {
        if (!QDir().rmdir(folder))
            break;
    }
    m_createdParents.clear();
}

bool InstallSequence::restartAsAdministrator(QString path, bool autoStart, bool shortcut)
{
    // The wizard started as root shows the same folder, language and options.
    QStringList wizard{QStringLiteral("--dir"), QDir::cleanPath(QDir::fromNativeSeparators(path))};
    const QString language = DataManager::getInstance()->getSoftUseLanguage();
    if (!language.isEmpty())
        wizard << QStringLiteral("--language") << language;
    if (!autoStart)
        wizard << QStringLiteral("--no-autostart");
    if (!shortcut)
        wizard << QStringLiteral("--no-menu-entry");
    QStringList arguments{
        QStringLiteral("env"),
        QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY"),
        QStringLiteral("XAUTHORITY=") + qEnvironmentVariable("XAUTHORITY"),
    };
    const QString package = packagePath();
    if (!package.isEmpty()) {
        // Root copies the package into a folder of its own and runs that copy only when it
        // has the digest of the package this wizard came from: a package swapped while the
        // password is asked for is refused. The digest shows in the authentication dialog.
        QFile file(package);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file)) {
            qCWarning(lcSetup).noquote() << "not restarted as administrator: cannot read" << package;
            return false;
        }
        arguments << QStringLiteral("/bin/sh") << package << QStringLiteral("--sha256")
                  << QString::fromLatin1(digest.result().toHex());
    } else {
        const QString here = m_distribution;
        const QString problem = InstallFolderGuard::rootTreeProblem(here);
        if (!problem.isEmpty()) {
            qCWarning(lcSetup).noquote() << "not restarted as administrator:" << problem;
            return false;
        }
        arguments << QStringLiteral("LD_LIBRARY_PATH=") + here + QStringLiteral("/lib")
                  << QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + here + QStringLiteral("/plugins")
                  << QStringLiteral("QML2_IMPORT_PATH=") + here + QStringLiteral("/qml")
                  << here + QStringLiteral("/Install");
    }
    const bool started = QProcess::startDetached(QStringLiteral("pkexec"), arguments + wizard);
    qCInfo(lcSetup) << "restart as administrator:" << started;
    return started;
}
