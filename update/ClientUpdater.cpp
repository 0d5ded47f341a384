#include "ClientUpdater.h"

#include "ProcessTable.h"
#include "ProgramReplacer.h"
#include "UpdateLogCategories.h"

#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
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

void ClientUpdater::run()
{
    ProgramReplacer replacer(m_folder, m_client, m_newClient);
    if (!QFileInfo::exists(replacer.newProgramPath())) {
        qCDebug(lcUpdate).noquote() << m_newClient + QStringLiteral(" not exists");
        return;
    }
    // Two replacements of one folder at once can each take the other's backup for a
    // stale one and delete the client. The lock sits where the renames happen.
    QLockFile lock(m_folder + QStringLiteral("/Update.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        qCDebug(lcUpdate) << "another Update is running";
        return;
    }

    waitForClientExit();

    qCDebug(lcUpdate).noquote() << QStringLiteral("首先删除") + m_client + QStringLiteral("文件");
    const ProgramReplacer::Result result = replacer.run();
    if (result == ProgramReplacer::OldNotMovable)
        qCDebug(lcUpdate).noquote() << QStringLiteral("delete ") + m_client + QStringLiteral(" failed!");
    else if (replacer.hadOldProgram())
        qCDebug(lcUpdate).noquote() << QStringLiteral("delete ") + m_client + QStringLiteral(" successed!");

    if (result != ProgramReplacer::Replaced) {
        qCDebug(lcUpdate) << "rename failed!";
        if (result == ProgramReplacer::RenameFailed && replacer.hadOldProgram())
            qCDebug(lcUpdate).noquote() << QStringLiteral("old ") + m_client + QStringLiteral(" restored");
        return;
    }
    qCDebug(lcUpdate) << "rename success!";
    startClient(replacer.programPath());
}

void ClientUpdater::waitForClientExit()
{
    // Blocks on the processes themselves; a new look at the table only follows an end.
    for (;;) {
        const QList<qint64> pids = ProcessTable::findByName(m_client);
        if (pids.isEmpty())
            return;
        for (qint64 pid : pids) {
            if (!ProcessTable::waitForExit(pid, -1))
                QThread::msleep(kFallbackPollMs);
        }
    }
}

void ClientUpdater::startClient(const QString &path)
{
    qCDebug(lcUpdate).noquote() << QStringLiteral("restart:") + path;
    if (!QProcess::startDetached(path, {}, QFileInfo(path).absolutePath()))
        qCWarning(lcUpdate).noquote() << QStringLiteral("client not started: ") + path;
}
