#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The one object through which the programs touch the operating system. QML creates it
// as "ORV.Operating" 1.0; program code creates plain instances. Its operations are
// split by concern over Operating_*.cpp; what differs between systems sits behind the
// platform classes (ProcessTable, RegistryStore, LogonIntegration, ServiceControl,
// SystemMetrics, SelfRemoval).
class Operating : public QObject
{
    Q_OBJECT
public:
    explicit Operating(QObject *parent = nullptr);

    // Folder copy and file operations (Operating_files.cpp).
    Q_INVOKABLE bool copyDirectoryFiles(QString fromDir, QString toDir, bool coverFileIfExist);
    Q_INVOKABLE bool copyDirectoryFilesThread(QString fromDir, QString toDir, bool coverFileIfExist);

    // Run scripts, menu and autostart entries, shortcuts, logon task (Operating_shortcuts.cpp).
    Q_INVOKABLE bool creatOrvRunShell();
    Q_INVOKABLE bool creatUninstallRunShell();

    // Self-removal (Operating_process.cpp).
    Q_INVOKABLE bool deleteFileAfterUninstall();

    Q_INVOKABLE bool addLinkToDeskTopLinux();
    Q_INVOKABLE bool deleteLinkToDeskTopLinux();
    Q_INVOKABLE void addLinkToDeskTop(QString filename, QString name);
    Q_INVOKABLE bool delDeskTopLink(QString name);
    Q_INVOKABLE void addLinkToAppLocation(QString filename, QString name);
    Q_INVOKABLE bool delLinkToAppLocation(QString name);
    Q_INVOKABLE bool addAutoStartUp();
    Q_INVOKABLE bool deleteAutoStartUp();
    Q_INVOKABLE bool addStartTask(QString taskName, QString exePath);
    Q_INVOKABLE bool deleteStartTask(QString taskName);
    Q_INVOKABLE bool selectStartTask(QString taskName);

    Q_INVOKABLE QString getCurrentPath();

    // Processes, program replacement (Operating_process.cpp).
    Q_INVOKABLE void doOtherExe(QString exePath, QStringList parList);
    Q_INVOKABLE void replaceProtocolProgram();

    // Only an installation folder that InstallFolderGuard allows; false otherwise.
    Q_INVOKABLE bool deleteDir(QString path);

    Q_INVOKABLE bool checkExeIsRun(QString exeName);
    Q_INVOKABLE void deleteCurExeFile(QString path);

    // Services, adapter, metrics, pages (Operating_system.cpp).
    Q_INVOKABLE void openUrl(QString url);
    Q_INVOKABLE bool installServicePlugin();
    Q_INVOKABLE bool uninstallServicePlugin();

    Q_INVOKABLE void doUpdateExe();
    Q_INVOKABLE void doInstallExe();
    Q_INVOKABLE int killProcess(QString processName);

    // Registry values (Operating_registry.cpp).
    Q_INVOKABLE void setRegValue(QString path, QString key, QString value);
    Q_INVOKABLE void removeRegValue(QString path, QString key);

    Q_INVOKABLE QString systemType();
    Q_INVOKABLE void stopOrvService();
    Q_INVOKABLE void startOrvService();
    Q_INVOKABLE void restartTap(QString tapName);
    Q_INVOKABLE bool checkServiceIsRunning(QString serviceName);
    Q_INVOKABLE bool checkRegExpIsMatch(QString reg, QString msg);
    Q_INVOKABLE void googleLogin();
    Q_INVOKABLE void facebookLogin();
    Q_INVOKABLE void joinTelegramGroup();
    Q_INVOKABLE double getCurrentSystemMemoryInfo();
    Q_INVOKABLE double getCurrentSystemCpuRate();

    // Not reachable from QML.
    bool createFile(const QString &filePath, bool overwrite);
    bool checkIsFirstInstall();
    // Runs `program` with `arguments` (no shell), keeps the last piece of its merged
    // output in systemCmdResult and logs every piece; false only if it could not start.
    bool runSystemCmd(const QString &program, const QStringList &arguments);
    bool checkProcessExist(const QString &name);
    QStringList getMacAddressList();
    QString lastSystemCmdResult() const { return systemCmdResult; }

    // China IPv4 table (Operating_china.cpp); the table itself is process-wide.
    int buildChinaIpTable();
    quint32 ipToInt(const QString &ip);
    bool isOutsideChinaIp(const QString &ip);

signals:
    void copyDirectorySuccess();
    void sendSystemCmdResult(bool flag, QString result);
    // The background copy's byte progress and its end, for screens that wait on it.
    void copyProgress(qint64 copiedBytes, qint64 totalBytes);
    void copyFinished(bool ok, QString error);

private:
    // Removes an installation folder that the guard allows; false (and the reason logged)
    // when it refuses or a file could not be removed.
    bool removeInstallFolder(const QString &path);

    QString systemCmdResult;
};
