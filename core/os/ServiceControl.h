#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The client's local service and the virtual adapter. Commands go through the
// caller's runner (Operating::runSystemCmd) so that their output lands where the
// caller keeps it.
class ServiceControl
{
public:
    using Runner = std::function<bool(const QString &program, const QStringList &arguments)>;

    struct Outcome {
        bool signal = false;   // whether the caller reports the outcome at all
        bool flag = false;
        QString message;       // null: report the last command output instead
    };

    static Outcome installLocalService(const QString &appDir, const Runner &run);
    static void uninstallLocalServices(const Runner &run);
    // For an uninstallation: stops and deletes the services, each command waited for,
    // and removes the service program installLocalService copied.
    static void removeLocalServices();
    static void startLocalService(const Runner &run);
    static void stopLocalService(const Runner &run);
    static bool isRunning(const QString &serviceName);
    static void restartAdapter(const QString &tapName, const Runner &run);
};
