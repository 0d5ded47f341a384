/*
 * Replaces the client program in one folder with a downloaded one and restarts it, turning each
 * step's result into an exit Outcome. run first checks that the download exists and takes a folder
 * lock that it holds to the end of the call. It then waits for every process with the client's
 * name to end and lets ProgramReplacer move the files. After a swap the new client is started and
 * watched; if it does not start, the previous program is put back and started again.
 */
#include "ClientUpdater.h"

#include "AppConfig.h"
#include "ProcessTable.h"
#include "ProgramLaunch.h"
#include "ProgramReplacer.h"
#include "UpdateLogCategories.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <QtDebug>

namespace {

// Pace of the look-ups when the system cannot wake us at a process's end.
const int kFallbackPollMs = 100;

} // namespace

ClientUpdater::ClientUpdater(const QString &folder, const QString &clientName, const QString &newClientName)
    : m_folder(folder), m_client(clientName), m_newClient(newClientName)
{
}

ClientUpdater::Outcome ClientUpdater::run()
{
    ProgramReplacer replacer(m_folder, m_client, m_newClient, ReleaseSignature::Client);
    if (!QFileInfo::exists(replacer.newProgramPath())) {
        qCDebug(lcUpdate).noquote() << m_newClient + QStringLiteral(" not exists");
        return NewClientRefused;
    }
    // Two replacements of one folder at once can each take the other's backup for a
    // stale one and delete the client. The lock sits where the renames happen.
    QLockFile lock(m_folder + QStringLiteral("/Update.lock"));
    lock.setStaleLockTime(0);
    // tryLock(0) does not wait, so a second Update on the same folder ends at once with Failed
    // before touching any file.
    if (!lock.tryLock(0)) {
        qCDebug(lcUpdate) << "another Update is running";
        return Failed;
    }

    const AppConfig &config = AppConfig::instance();
    const int waitMs = config.intValue(AppConfig::UpdateWaitMs);
    // Nothing has been moved yet, so a client that outlives the configured wait leaves the folder
    // as it was.
    if (!waitForClientExit(waitMs)) {
        qCWarning(lcUpdate).noquote() << QStringLiteral("%1 did not end within %2 ms").arg(m_client).arg(waitMs);
        return ClientStillRunning;
    }

    qCDebug(lcUpdate).noquote() << QStringLiteral("首先删除") + m_client + QStringLiteral("文件");
    const ProgramReplacer::Result result = replacer.run();
    // Download faults map to NewClientRefused. A file that could not be moved or written, or a
    // failed rename or restore, maps to Failed.
    switch (result) {
    case ProgramReplacer::NoNewProgram:
    case ProgramReplacer::EmptyNewProgram:
    case ProgramReplacer::NotAProgram:
    case ProgramReplacer::NotVerified:
        qCWarning(lcUpdate).noquote() << m_newClient + QStringLiteral(" refused: ") + replacer.failure();
        return NewClientRefused;
    case ProgramReplacer::OldNotMovable:
    case ProgramReplacer::NotWritten:
        qCDebug(lcUpdate).noquote() << QStringLiteral("delete ") + m_client + QStringLiteral(" failed!");
        qCDebug(lcUpdate) << "rename failed!";
        return Failed;
    case ProgramReplacer::RenameFailed:
    case ProgramReplacer::RestoreFailed:
        if (replacer.hadOldProgram())
            qCDebug(lcUpdate).noquote() << QStringLiteral("delete ") + m_client + QStringLiteral(" successed!");
        qCDebug(lcUpdate) << "rename failed!";
        if (result == ProgramReplacer::RenameFailed && replacer.hadOldProgram())
            qCDebug(lcUpdate).noquote() << QStringLiteral("old ") + m_client + QStringLiteral(" restored");
        return Failed;
    case ProgramReplacer::Replaced:
        break;
    }
    if (replacer.hadOldProgram())
        qCDebug(lcUpdate).noquote() << QStringLiteral("delete ") + m_client + QStringLiteral(" successed!");
    qCDebug(lcUpdate) << "rename success!";

    const QString client = replacer.programPath();
    const int checkMs = config.intValue(AppConfig::UpdateStartCheckMs);
    qCDebug(lcUpdate).noquote() << QStringLiteral("restart:") + client;
    QString detail;
    // Both Running and EndedWell count as started, and keepNew is called only for these two
    // outcomes.
    const ProgramLaunch::Outcome started = ProgramLaunch::startAndWatch(client, m_folder, checkMs, &detail);
    if (started == ProgramLaunch::Running || started == ProgramLaunch::EndedWell) {
        replacer.keepNew();
        return Started;
    }
    qCWarning(lcUpdate).noquote() << QStringLiteral("the new %1 did not start: %2").arg(m_client, detail);
    // Without an earlier client, or when putting it back fails, nothing is restarted.
    if (!replacer.hadOldProgram() || !replacer.putPreviousBack())
        return Failed;
    qCDebug(lcUpdate).noquote() << QStringLiteral("old ") + m_client + QStringLiteral(" restored");
    // The restored program sits at the same path. It is started with no watch time, and whatever
    // happens the result stays Failed.
    if (ProgramLaunch::startAndWatch(client, m_folder, 0, &detail) == ProgramLaunch::NotStarted)
        qCWarning(lcUpdate).noquote() << QStringLiteral("the old %1 did not start either: %2").arg(m_client, detail);
    return Failed;
}

bool ClientUpdater::waitForClientExit(int timeoutMs)
{
    // Blocks on the processes themselves; a new look at the table only follows an end.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QList<qint64> pids = ProcessTable::findByName(m_client);
        if (pids.isEmpty())
            return true;
        for (qint64 pid : pids) {
            // The remaining budget is recomputed for each process: with a 5000 ms limit and 4800
            // ms gone, the next wait lasts at most 200 ms.
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0)
                return false;
            // A false return while time remains makes the loop sleep instead of spinning, and the
            // process table is then read again.
            if (!ProcessTable::waitForExit(pid, int(left)) && timer.elapsed() < timeoutMs)
                QThread::msleep(kFallbackPollMs);
        }
    }
}
