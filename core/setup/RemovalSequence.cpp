#include "RemovalSequence.h"

#include "DataManager.h"
#include "InstallFolderGuard.h"
#include "InstallFootprint.h"
#include "InstallRecord.h"
#include "ProcessTable.h"
#include "SelfRemoval.h"
#include "SingleInstance.h"
#include "VoHttpManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtConcurrent>
#include <QtDebug>

namespace {

const char *const kProxyCleanUps[] = {"REMOVPROXY", "REMOVPAXOVPN"};

const QString kLockName = QStringLiteral("OrvUninstall");
const QString kUserDataFile = QStringLiteral("OrvData.json");

} // namespace

RemovalSequence::RemovalSequence(QObject *parent)
    : QObject(parent)
    , installFolder(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()))
{
}

RemovalSequence::~RemovalSequence() = default;

int RemovalSequence::prepare()
{
    if (state >= 0)
        return state;
    instance = std::make_unique<SingleInstance>();
    if (!instance->acquire(kLockName)) {
        instance.reset();
        why = QStringLiteral("another Uninstall is running");
        state = AlreadyRunning;
    } else {
        const InstallFolderGuard::Verdict verdict = InstallFolderGuard::checkRemoval(installFolder);
        why = InstallFolderGuard::describe(verdict);
        state = verdict == InstallFolderGuard::Allowed ? Ready
            : verdict == InstallFolderGuard::NotAnInstallation ? NoInstallation
                                                               : Refused;
    }
    if (state != Ready)
        qWarning().noquote() << "nothing to uninstall in" << installFolder + ":" << why;
    return state;
}

bool RemovalSequence::clientRunning()
{
    return !ProcessTable::findByName(QStringLiteral("ORV") + ProcessTable::executableSuffix()).isEmpty();
}

void RemovalSequence::removeItem(const InstallFootprint::Item &item)
{
    QString error;
    if (InstallFootprint::remove(item, &error))
        return;
    problems << error;
    qWarning().noquote() << error;
}

void RemovalSequence::removeKnownItems(const InstallFootprint &footprint)
{
    // The run scripts lie inside the folder and go with it.
    for (const InstallFootprint::Item &item : footprint.items()) {
        if (item.type == InstallFootprint::LogonTask) {
            QtConcurrent::run(QThreadPool::globalInstance(), [item] {
                QString error;
                if (!InstallFootprint::remove(item, &error))
                    qWarning().noquote() << error;
            });
        } else if (item.type != InstallFootprint::RunScript) {
            removeItem(item);
        }
    }
    if (footprint.platform() == InstallFootprint::Windows) {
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
        if (footprint.isEntryFile(entry))
            removeItem({InstallFootprint::MenuEntry, InstallFootprint::Always, entry, QString(), QString()});
        else
            qWarning().noquote() << "recorded entry left alone, not in an entry folder:" << entry;
    }
    for (const InstallRecord::RegistryValue &value : qAsConst(record.registryValues)) {
        if (footprint.isRegistryKey(value.path) && !value.key.isEmpty())
            removeItem({InstallFootprint::RegistryValue, InstallFootprint::Always, value.path, value.key, QString()});
    }
}

bool RemovalSequence::removeEntries(VoHttpManager *http)
{
    if (prepare() != Ready || entriesRemoved)
        return false;
    entriesRemoved = true;
    DataManager *settings = DataManager::getInstance();
    const InstallFootprint footprint = InstallFootprint::current(installFolder);
    removeRecordedItems(footprint);
    removeKnownItems(footprint);
    // Best-effort, like the reports: an elevated run cannot reach the user's store.
    if (!keepSettings && !settings->forgetCredentials())
        qWarning().noquote() << "credentials not removed: the credential store could not be reached";
    if (http)
        http->sendOperationRecord(QStringLiteral("uninstall"));
    return problems.isEmpty();
}

bool RemovalSequence::removeFolder()
{
    if (!entriesRemoved)
        return false;
    if (!QFileInfo::exists(installFolder))
        return true;
    const QString refusal = InstallFolderGuard::refusal(installFolder);
    if (!refusal.isEmpty()) {
        qWarning().noquote() << "folder not removed:" << installFolder << "-" << refusal;
        problems << installFolder + QStringLiteral(": ") + refusal;
        return false;
    }
    QString error;
    const QStringList keep = keepSettings ? QStringList{kUserDataFile} : QStringList();
    if (SelfRemoval::removeFolder(installFolder, keep, &error))
        return true;
    qWarning().noquote() << "removal left files behind:" << error;
    problems << error;
    return false;
}
