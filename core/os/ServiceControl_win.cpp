/*
 * Drives the local service and the virtual adapter on Windows. installLocalService moves Local.exe
 * from the application folder into the Windows folder, then creates, configures and starts the
 * service with sc and net through the caller's runner. uninstallLocalServices stops and deletes
 * both the current and the older service name. removeLocalServices runs that with its own waiting
 * runner and then deletes the moved program. isRunning asks the service manager directly, and
 * restartAdapter looks up the adapter's connection name and turns it off and on with netsh.
 */
#include "ServiceControl.h"

#include "AdapterRegistry.h"
#include "FolderRule.h"
#include "OsLogCategories.h"
#include "ProcessTable.h"
#include "Services.h"

#include <QFile>
#include <QProcess>
#include <QtDebug>

#include <cstdio>

namespace {

const QString kService = QStringLiteral("OrvService");
// An older service name; it is stopped and deleted together with the current one.
const QString kOldService = QStringLiteral("LocalService");
// The limit, in milliseconds, that removeLocalServices waits both for each command to start and
// for it to finish.
const int kCommandMs = 60000;

// The service program's place: the system's Windows folder, wherever it is.
QString installedProgram()
{
    return QString::fromStdWString(win32::windowsFolder()) + QStringLiteral("\\Local.exe");
}

// Shorthands for sc and net; the result is whatever the runner reports.
bool sc(const ServiceControl::Runner &run, const QStringList &args) { return run(QStringLiteral("sc"), args); }
bool net(const ServiceControl::Runner &run, const QStringList &args) { return run(QStringLiteral("net"), args); }

} // namespace

ServiceControl::Outcome ServiceControl::installLocalService(const QString &appDir, const Runner &run)
{
    qCDebug(lcOs) << "installServicePlugin" << "\n";
    const QString source = appDir + QStringLiteral("/Local.exe");
    // A missing source returns signal set, flag false and a fixed message, so the caller reports
    // that text as the outcome.
    if (!QFile::exists(source)) {
        qCDebug(lcOs) << "插件路径:" << source;
        return {true, false, QStringLiteral("Local.exe文件不存在")};
    }
    const QString installed = installedProgram();
    // A copy from an earlier install is removed first, because QFile::copy does not overwrite an
    // existing file.
    if (QFile::exists(installed))
        QFile::remove(installed);
    if (!QFile::copy(source, installed)) {
        qCDebug(lcOs).noquote() << "copy" << installed << "failed!";
        // An empty Outcome has signal false, so the caller reports nothing.
        return {};
    }
    qCDebug(lcOs).noquote() << "copy" << installed << "success!";
    // The source goes only after a successful copy; if removing it fails, nothing is reported and
    // no service is created.
    if (!QFile::remove(source)) {
        qCDebug(lcOs) << source << "remove failed";
        return {};
    }
    // The && chain stops at the first failing command: a failed create skips config and start.
    // flag is true only when the runner reports success for all three.
    const bool flag = sc(run, {QStringLiteral("create"), kService, QStringLiteral("binPath="), installed})
        && sc(run, {QStringLiteral("config"), kService, QStringLiteral("start="), QStringLiteral("AUTO")})
        && net(run, {QStringLiteral("start"), kService});
    return {true, flag, QString()};
}

void ServiceControl::uninstallLocalServices(const Runner &run)
{
    // A name is deleted only when the runner reports that its stop succeeded; otherwise that
    // service stays registered.
    for (const QString &name : {kService, kOldService}) {
        if (net(run, {QStringLiteral("stop"), name}))
            sc(run, {QStringLiteral("delete"), name});
    }
}

void ServiceControl::removeLocalServices()
{
    // The runner succeeds when the command starts and finishes within kCommandMs, whatever its
    // exit code, and it logs the command's standard output.
    uninstallLocalServices([](const QString &program, const QStringList &arguments) {
        QProcess process;
        ProcessTable::hideWindow(process);
        process.start(program, arguments);
        const bool ran = process.waitForStarted(kCommandMs) && process.waitForFinished(kCommandMs);
        qCDebug(lcOs).noquote() << program << arguments.join(QLatin1Char(' ')) << ":"
                                << QString::fromLocal8Bit(process.readAll()).trimmed();
        return ran;
    });
    // Deleted services no longer hold it; one that still runs keeps it until the next start.
    const QString installed = installedProgram();
    // A failed removal is only logged; the caller hears nothing of it.
    if (QFile::exists(installed) && !QFile::remove(installed))
        qCWarning(lcOs).noquote() << "not removed:" << installed;
}

void ServiceControl::startLocalService(const Runner &run)
{
    net(run, {QStringLiteral("start"), kService});
}

void ServiceControl::stopLocalService(const Runner &run)
{
    net(run, {QStringLiteral("stop"), kService});
}

bool ServiceControl::isRunning(const QString &serviceName)
{
    const win32::ServiceQuery query = win32::queryService(serviceName.toStdWString());
    // Each failed step prints the system error code and returns false, so a failed query reads as
    // not running.
    switch (query.failedAt) {
    case win32::ServiceQuery::ManagerNotOpened:
        printf("OpenSCManager failed (%lu)\n", query.error);
        return false;
    case win32::ServiceQuery::ServiceNotOpened:
        printf("OpenService failed (%lu)\n", query.error);
        return false;
    case win32::ServiceQuery::StatusNotQueried:
        printf("QueryServiceStatusEx failed (%lu)\n", query.error);
        qCDebug(lcOs) << "QueryServiceStatusEx failed";
        return false;
    case win32::ServiceQuery::Done:
        break;
    }
    const win32::ServiceStateInfo info = win32::serviceStateInfo(query.state);
    printf("Service status: ");
    // word may be null, and then nothing follows the status prefix.
    if (info.word)
        printf("%s", info.word);
    if (info.stopped)
        qCDebug(lcOs) << serviceName + QStringLiteral(" stop");
    else if (info.running)
        qCDebug(lcOs) << serviceName + QStringLiteral(" running");
    return info.running;
}

void ServiceControl::restartAdapter(const QString &tapName, const Runner &run)
{
    std::wstring name;
    // Registry failures are logged, and NoName returns quietly; only Found goes on with the
    // connection name.
    switch (win32::readConnectionName(tapName.toStdWString(), &name)) {
    case win32::ConnectionLookup::KeyNotOpened:
        qCDebug(lcOs) << "打开注册表失败！" << "\n";
        return;
    case win32::ConnectionLookup::KeyNotQueried:
        qCDebug(lcOs) << "读取子键失败！" << "\n";
        return;
    case win32::ConnectionLookup::NoName:
        return;
    case win32::ConnectionLookup::Found:
        break;
    }
    const QString connection = QString::fromStdWString(name);
    printf("tapName:%s\n", connection.toLocal8Bit().constData());
    // The connection name is one argument, spaces included.
    for (const char *state : {"disabled", "enabled"}) {
        const QStringList args{QStringLiteral("interface"), QStringLiteral("set"), QStringLiteral("interface"),
                               connection, QLatin1String(state)};
        printf("restartTap:netsh %s\n", args.join(QLatin1Char(' ')).toLocal8Bit().constData());
        run(QStringLiteral("netsh"), args);
    }
}
