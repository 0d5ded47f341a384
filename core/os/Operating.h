#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The one object through which the programs touch the operating system. QML creates it
// as "ORV.Operating" 1.0; program code creates plain instances. Its operations are
// split by concern over Operating_*.cpp.
class Operating : public QObject
{
    Q_OBJECT
public:
    explicit Operating(QObject *parent = nullptr);

    // Folder copy and file operations (Operating_files.cpp).
    Q_INVOKABLE bool copyDirectoryFiles(QString fromDir, QString toDir, bool coverFileIfExist);
    Q_INVOKABLE bool copyDirectoryFilesThread(QString fromDir, QString toDir, bool coverFileIfExist);
    Q_INVOKABLE QString getCurrentPath();
    Q_INVOKABLE bool deleteDir(QString path);
    bool createFile(const QString &filePath, bool overwrite);

    // China IPv4 table (Operating_china.cpp); the table itself is process-wide.
    int buildChinaIpTable();
    quint32 ipToInt(const QString &ip);
    bool isOutsideChinaIp(const QString &ip);

    Q_INVOKABLE QString systemType();

signals:
    void copyDirectorySuccess();
    void sendSystemCmdResult(bool flag, QString result);
    // The background copy's byte progress and its end, for screens that wait on it.
    void copyProgress(qint64 copiedBytes, qint64 totalBytes);
    void copyFinished(bool ok, QString error);

private:
    QString systemCmdResult;
};
