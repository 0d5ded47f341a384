/*
 * Uninstalls the installation this program runs from, in three calls made in order. prepare()
 * takes the single-instance lock, checks the folder through InstallFolderGuard (and, for root on
 * Linux, through foreignControl), then takes the folder's lock; its verdict is cached in `state`.
 * removeEntries() then removes what the record and the footprint name, and start() runs
 * removeFolder() on a worker thread. removeFolder() does nothing until removeEntries() has run.
 * Failures gather in `problems`; the first one becomes the reason given with finished().
 */
#include "RemovalSequence.h"

#include "DataManager.h"
#include "FolderLock.h"
#include "InstallFolderGuard.h"
#include "InstallFootprint.h"
#include "InstallRecord.h"
#include "Privileges.h"
#include "ProcessTable.h"
#include "SelfRemoval.h"
#include "ServiceControl.h"
#include "SetupLogCategories.h"
#include "SingleInstance.h"
#include "StagedInstall.h"
#include "TreeRemoval.h"
#include "VoHttpManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtConcurrent>
#include <QtDebug>

#include <algorithm>
#include <climits>

namespace {

// Each name is passed as the single argument of its own detached run of the proxy helper on
// Windows; nothing waits for these runs.
const char *const kProxyCleanUps[] = {"REMOVPROXY", "REMOVPAXOVPN"};

// Held through SingleInstance, so that a second Uninstall finds it taken and stops as
// AlreadyRunning.
const QString kLockName = QStringLiteral("OrvUninstall");
// The one file spared when the user keeps their settings.
const QString kUserDataFile = QStringLiteral("OrvData.json");

// Root removes only what no other account controls: another account's folder, or one
// others may write to, can be changed under the removal; its owner removes it. So can
// a folder whose parents another account controls.
QString foreignControl(const QString &folder)
{
    // The parents are judged first: for "/opt/orv", QFileInfo::path() gives "/opt", and the chain
    // above it is checked.
    const QString above = InstallFolderGuard::rootChainProblem(QFileInfo(folder).path());
    if (!above.isEmpty())
        return QStringLiteral("a folder above it is not root's alone: %1").arg(above);
    const QFileInfo info(folder);
    // Owner id 0 is root; any other owner refuses.
    if (info.ownerId() != 0)
        return QStringLiteral("owned by the account %1 (uid %2), which removes it itself")
            .arg(info.owner().isEmpty() ? QStringLiteral("?") : info.owner())
            .arg(info.ownerId());
    // A group or other write bit is enough to refuse, even when root owns the folder.
    if (info.permissions() & (QFile::WriteGroup | QFile::WriteOther))
        return QStringLiteral("writable by other accounts than root; its owner removes it");
    return QString();
}

} // namespace

RemovalSequence::RemovalSequence(QObject *parent)
    : QObject(parent)
    , installFolder(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()))
{
}

RemovalSequence::~RemovalSequence()
{
    // The worker's lambda uses `this`, so the object must outlive it.
    worker.waitForFinished();
}

int RemovalSequence::prepare()
{
    // A non-negative state means prepare() has already run; its first verdict and reason are
    // returned again.
    if (state >= 0)
        return state;
    instance = std::make_unique<SingleInstance>();
    if (!instance->acquire(kLockName)) {
        // Reset so that a failed acquire leaves no object claiming the lock.
        instance.reset();
        why = QStringLiteral("another Uninstall is running");
        state = AlreadyRunning;
    } else {
        const InstallFolderGuard::Verdict verdict = InstallFolderGuard::checkRemoval(installFolder);
        why = InstallFolderGuard::describe(verdict);
        state = verdict == InstallFolderGuard::Allowed ? Ready
            : verdict == InstallFolderGuard::NotAnInstallation ? NoInstallation
                                                               : Refused;
        const bool onLinux = DataManager::getInstance()->getSystemType() == QLatin1String("linux");
        // Only an administrator on Linux gets the extra ownership check.
        if (state == Ready && onLinux && Privileges::isAdministrator()) {
            why = foreignControl(installFolder);
            if (!why.isEmpty())
                state = Refused;
        }
        if (state == Ready) {
            // The folder lock is taken only once every check has passed. If it is held elsewhere,
            // that counts as another run, with the lock's own message.
            folderLock = std::make_unique<FolderLock>();
            if (!folderLock->acquire(installFolder)) {
                why = folderLock->errorString();
                folderLock.reset();
                state = AlreadyRunning;
            }
        }
    }
    if (state != Ready)
        qCWarning(lcSetup).noquote() << "nothing to uninstall in" << installFolder + ":" << why;
    return state;
}

bool RemovalSequence::clientRunning()
{
    // True when any process by the client's file name exists.
    return !ProcessTable::findByName(QStringLiteral("ORV") + ProcessTable::executableSuffix()).isEmpty();
}

void RemovalSequence::removeItem(const InstallFootprint::Item &item)
{
    QString error;
    if (InstallFootprint::remove(item, &error))
        return;
    // The failure is collected and the removal goes on with the next item.
    problems << error;
    qCWarning(lcSetup).noquote() << error;
}

void RemovalSequence::removeKnownItems(const InstallFootprint &footprint)
{
    // The run scripts lie inside the folder and go with it.
    for (const InstallFootprint::Item &item : footprint.items()) {
        if (item.type == InstallFootprint::LogonTask) {
            // Logon tasks are removed on the thread pool without waiting. Their failures are only
            // logged and never reach `problems`.
            QtConcurrent::run(QThreadPool::globalInstance(), [item] {
                QString error;
                if (!InstallFootprint::remove(item, &error))
                    qCWarning(lcSetup).noquote() << error;
            });
        } else if (item.type != InstallFootprint::RunScript) {
            removeItem(item);
        }
    }
    if (footprint.platform() == InstallFootprint::Windows) {
        // The client's services go before its files.
        ServiceControl::removeLocalServices();
        const QString helper = installFolder + QStringLiteral("/OrvProtocal/ORVproxy.exe");
        for (const char *command : kProxyCleanUps)
            QProcess::startDetached(helper, {QLatin1String(command)});
    }
}

// Only items the footprint knows are taken from the record: it may have been rewritten by
// anyone who can write the folder.
void RemovalSequence::removeRecordedItems(const InstallFootprint &footprint)
{
    InstallRecord record;
    if (!record.load(installFolder))
        return;
    for (const QString &entry : qAsConst(record.entries)) {
        // Entries the footprint does not place in an entry folder stay where they are.
        if (const auto type = footprint.entryType(entry))
            removeItem({*type, InstallFootprint::Always, entry, QString(), QString()});
        else
            qCWarning(lcSetup).noquote() << "recorded entry left alone, not in an entry folder:" << entry;
    }
    for (const InstallRecord::RegistryValue &value : qAsConst(record.registryValues)) {
        // A value with an empty key is skipped, as are paths outside the footprint's keys.
        if (footprint.isRegistryKey(value.path) && !value.key.isEmpty())
            removeItem({InstallFootprint::RegistryValue, InstallFootprint::Always, value.path, value.key, QString()});
    }
}

bool RemovalSequence::removeEntries(VoHttpManager *http)
{
    // This runs once: a second call, or one after a verdict other than Ready, returns false.
    if (prepare() != Ready || entriesRemoved)
        return false;
    entriesRemoved = true;
    DataManager *settings = DataManager::getInstance();
    const InstallFootprint footprint = InstallFootprint::current(installFolder);
    // Progress runs 0 to 3 over the records, the known items, and the credentials and report.
    const int steps = 3;
    emit progress(0, steps);
    removeRecordedItems(footprint);
    emit progress(1, steps);
    removeKnownItems(footprint);
    emit progress(2, steps);
    // Best-effort, like the reports: an elevated run cannot reach the user's store.
    if (!keepSettings && !settings->forgetCredentials())
        qCWarning(lcSetup).noquote() << "credentials not removed: the credential store could not be reached";
    if (http)
        http->sendOperationRecord(QStringLiteral("uninstall"));
    emit progress(steps, steps);
    // True only when no removal in this call or earlier failed.
    return problems.isEmpty();
}

bool RemovalSequence::removeFolder()
{
    if (!entriesRemoved)
        return false;
    // What an interrupted Install left beside the folder belongs to this installation.
    bool leftoversGone = true;
    // Both leftovers are tried even when the first fails; either failure makes the result false.
    for (const QString &leftover : {StagedInstall::stagingPath(installFolder), StagedInstall::previousPath(installFolder)}) {
        TreeRemoval removal;
        if (!removal.remove(leftover)) {
            qCWarning(lcSetup).noquote() << "leftover not removed:" << removal.errorString();
            problems << removal.errorString();
            leftoversGone = false;
        }
    }
    // The folder is already gone, so only the leftovers decide the result.
    if (!QFileInfo::exists(installFolder))
        return leftoversGone;
    // The guard is asked again right before deleting, since the folder may have changed since
    // prepare().
    const QString refusal = InstallFolderGuard::refusal(installFolder);
    if (!refusal.isEmpty()) {
        qCWarning(lcSetup).noquote() << "folder not removed:" << installFolder << "-" << refusal;
        problems << installFolder + QStringLiteral(": ") + refusal;
        return false;
    }
    InstallRecord record;
    // The record is read before the folder goes, as it is loaded from inside it; a failed load is
    // not checked.
    record.load(installFolder);
    QString error;
    const QStringList keep = keepSettings ? QStringList{kUserDataFile} : QStringList();
    // Reported per whole percent: a large tree would flood the receiver otherwise.
    int reported = -1;
    const auto report = [this, &reported](qint64 removed, qint64 total) {
        // For example, 250 of 1000 bytes gives 25, and later calls still at 25 emit nothing. A
        // total of 0 counts as 100.
        const int percent = total > 0 ? int(removed * 100 / total) : 100;
        if (percent == reported)
            return;
        reported = percent;
        // Clamped because the signal carries ints while the counts are 64-bit.
        emit progress(int(qMin<qint64>(removed, INT_MAX)), int(qMin<qint64>(total, INT_MAX)));
    };
    if (!SelfRemoval::removeFolder(installFolder, keep, &error, report)) {
        qCWarning(lcSetup).noquote() << "removal left files behind:" << error;
        problems << error;
        return false;
    }
    // The lock file may lie in the parent folder: it goes first.
    if (folderLock)
        folderLock->release();
    // The lock is released just before this: rmdir fails on a parent that still holds the lock
    // file.
    removeCreatedParents(record.createdFolders);
    return leftoversGone;
}

void RemovalSequence::start()
{
    // start() runs once; a repeated call is ignored.
    if (started)
        return;
    started = true;
    removing = true;
    worker = QtConcurrent::run(QThreadPool::globalInstance(), [this] {
        const bool removed = removeFolder();
        const QString reason = problems.value(0);
        // The result goes back through the object's event loop, so finished() is emitted on its
        // own thread; `reason` is empty when nothing failed.
        QMetaObject::invokeMethod(this, [this, removed, reason] {
            removing = false;
            emit finished(removed ? Removed : LeftBehind, reason);
        }, Qt::QueuedConnection);
    });
}

// Only folders above the installation, and only while empty.
void RemovalSequence::removeCreatedParents(QStringList folders)
{
    const QString folder = QDir::cleanPath(installFolder);
    // Longest paths first: "/opt/a/b" is tried before "/opt/a", so each folder is emptied before
    // its parent is tried.
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &created : qAsConst(folders)) {
        const QString parent = QDir::cleanPath(created);
        // Only proper ancestors of the installation qualify, and "/" never does.
        if (parent == QLatin1String("/") || !folder.startsWith(parent + QLatin1Char('/')))
            continue;
        // rmdir fails on a folder that is not empty. Any folder still to come is shorter, so it
        // holds this one and cannot be removed either.
        if (!QDir().rmdir(parent))
            break;
        qCInfo(lcSetup).noquote() << "removed the empty folder Install created:" << parent;
    }
}
