#include "ServiceControl.h"

#include <QFile>
#include <QtDebug>

#include <cstdio>
#include <vector>
#include <windows.h>

namespace {

const QString kService = QStringLiteral("OrvService");
const QString kOldService = QStringLiteral("LocalService");
const QString kInstalled = QStringLiteral("C:\\Windows\\Local.exe");

bool sc(const ServiceControl::Runner &run, const QStringList &args) { return run(QStringLiteral("sc"), args); }
bool net(const ServiceControl::Runner &run, const QStringList &args) { return run(QStringLiteral("net"), args); }

} // namespace

ServiceControl::Outcome ServiceControl::installLocalService(const QString &appDir, const Runner &run)
{
    qDebug() << "installServicePlugin" << "\n";
    const QString source = appDir + QStringLiteral("/Local.exe");
    if (!QFile::exists(source)) {
        qDebug() << "插件路径:" << source;
        return {true, false, QStringLiteral("Local.exe文件不存在")};
    }
    if (QFile::exists(kInstalled))
        QFile::remove(kInstalled);
    if (!QFile::copy(source, kInstalled)) {
        qDebug() << "copy C:\\Windows\\Local.exe failed!";
        return {};
    }
    qDebug() << "copy C:\\Windows\\Local.exe success!";
    if (!QFile::remove(source)) {
        qDebug() << source << "remove failed";
        return {};
    }
    const bool flag = sc(run, {QStringLiteral("create"), kService, QStringLiteral("binPath="), kInstalled})
        && sc(run, {QStringLiteral("config"), kService, QStringLiteral("start="), QStringLiteral("AUTO")})
        && net(run, {QStringLiteral("start"), kService});
    return {true, flag, QString()};
}

void ServiceControl::uninstallLocalServices(const Runner &run)
{
    for (const QString &name : {kService, kOldService}) {
        if (net(run, {QStringLiteral("stop"), name}))
            sc(run, {QStringLiteral("delete"), name});
    }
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
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) {
        printf("OpenSCManager failed (%lu)\n", GetLastError());
        return false;
    }
    SC_HANDLE service = OpenServiceW(manager, reinterpret_cast<LPCWSTR>(serviceName.utf16()),
                                     SERVICE_QUERY_STATUS | SERVICE_ENUMERATE_DEPENDENTS);
    if (!service) {
        printf("OpenService failed (%lu)\n", GetLastError());
        CloseServiceHandle(manager);
        return false;
    }
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    bool running = false;
    if (!QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<LPBYTE>(&status),
                              sizeof(status), &needed)) {
        printf("QueryServiceStatusEx failed (%lu)\n", GetLastError());
        qDebug() << "QueryServiceStatusEx failed";
    } else {
        // Words and results of the states 1..7; other states print nothing.
        static const struct { const char *word; bool running; } kStates[] = {
            {"Stop", false}, {"Running", true}, {"Stop", false}, {"Running", true},
            {"Running", true}, {"Pause", false}, {"Pause", false}};
        printf("Service status: ");
        const DWORD state = status.dwCurrentState;
        if (state >= 1 && state <= 7) {
            printf("%s", kStates[state - 1].word);
            running = kStates[state - 1].running;
            if (state == SERVICE_STOPPED || state == SERVICE_STOP_PENDING)
                qDebug() << serviceName + QStringLiteral(" stop");
            else if (running)
                qDebug() << serviceName + QStringLiteral(" running");
        }
    }
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return running;
}

void ServiceControl::restartAdapter(const QString &tapName, const Runner &run)
{
    const QString keyPath = QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\Network\\"
                                           "{4D36E972-E325-11CE-BFC1-08002BE10318}\\")
        + tapName + QStringLiteral("\\Connection");
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(keyPath.utf16()), 0, KEY_READ, &key)
        != ERROR_SUCCESS) {
        qDebug() << "打开注册表失败！" << "\n";
        return;
    }
    DWORD count = 0, maxName = 0, maxData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxName,
                         &maxData, nullptr, nullptr) != ERROR_SUCCESS) {
        qDebug() << "读取子键失败！" << "\n";
        RegCloseKey(key);
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        std::vector<wchar_t> name(maxName + 1);
        std::vector<BYTE> data(maxData + sizeof(wchar_t));
        DWORD nameLen = maxName + 1, dataLen = maxData;
        if (RegEnumValueW(key, i, name.data(), &nameLen, nullptr, nullptr, data.data(), &dataLen)
                != ERROR_SUCCESS
            || QString::fromWCharArray(name.data(), int(nameLen)) != QLatin1String("Name"))
            continue;
        const QString connection = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()));
        printf("tapName:%s\n", connection.toLocal8Bit().constData());
        // The connection name is one argument, spaces included.
        for (const char *state : {"disabled", "enabled"}) {
            const QStringList args{QStringLiteral("interface"), QStringLiteral("set"),
                                   QStringLiteral("interface"), connection, QLatin1String(state)};
            printf("restartTap:netsh %s\n", args.join(QLatin1Char(' ')).toLocal8Bit().constData());
            run(QStringLiteral("netsh"), args);
        }
        break;
    }
    RegCloseKey(key);
}
