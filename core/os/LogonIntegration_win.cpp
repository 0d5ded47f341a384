#include "LogonIntegration.h"

#include "Batch.h"
#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtDebug>

namespace {

const int kTaskToolMs = 30000;

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    ProcessTable::hideWindow(process);
    process.start(program, arguments);
    if (!process.waitForStarted(kTaskToolMs) || !process.waitForFinished(kTaskToolMs))
        return QByteArray();
    return process.readAllStandardOutput();
}

bool writeBatch(const QString &path, const std::wstring &line)
{
    return win32::writeBatchFile(QDir::toNativeSeparators(path).toStdWString(), win32::latin1Bytes(line));
}

QByteArray runBatch(const QString &path)
{
    return QByteArray::fromStdString(win32::runBatch(QDir::toNativeSeparators(path).toStdWString(), kTaskToolMs).output);
}

} // namespace

bool LogonIntegration::createShortcut(const QString &linkPath, const QString &target)
{
    return QFile::link(target, linkPath) || QFile::exists(linkPath);
}

bool LogonIntegration::removeShortcut(const QString &linkPath)
{
    return QFile::exists(linkPath) && QFile::remove(linkPath);
}

bool LogonIntegration::addLogonTask(const QString &taskName, const QString &exePath, const QString &appDir)
{
    qDebug() << "addStartTask taskName:" << taskName;
    qDebug() << "addStartTask exePath:" << exePath;
    if (hasLogonTask(taskName)) {
        qInfo() << "StartTask is exist";
        return false;
    }
    qInfo() << "addStartTask start";
    const QString batch = appDir + QStringLiteral("/autostart.bat");
    // The task tool keeps the path as given; the task starts it with the system's separators.
    const std::wstring doc
        = win32::autostartBatchText(taskName.toStdWString(), QDir::toNativeSeparators(exePath).toStdWString());
    qDebug() << "doc:" << QString::fromStdWString(doc);
    if (!writeBatch(batch, doc))
        return false;
    const QString out = QString::fromLocal8Bit(runBatch(batch));
    qDebug() << "msg" << out;
    QFile::remove(batch);
    if (out.contains(taskName)) {
        qDebug() << "create stask plan success";
        return true;
    }
    qDebug() << "create stask plan success failed";
    return false;
}

bool LogonIntegration::deleteLogonTask(const QString &taskName, const QString &appDir)
{
    if (!hasLogonTask(taskName)) {
        qDebug() << taskName << "is not exist";
        return true;
    }
    qInfo() << "deleteStartTaskThread start";
    const QString batch = appDir + QStringLiteral("/deleteautostart.bat");
    writeBatch(batch, win32::deleteAutostartBatchText(taskName.toStdWString()));
    runBatch(batch);
    if (hasLogonTask(taskName)) {
        qInfo() << "deleteStartTaskThread failed";
        return false;
    }
    qInfo() << "deleteStartTaskThread success";
    return true;
}

bool LogonIntegration::hasLogonTask(const QString &taskName)
{
    qDebug() << "chcpRetStr:"
             << QString::fromLocal8Bit(runTool(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("chcp"), QStringLiteral("65001")}));
    const QString list = QString::fromLocal8Bit(runTool(QStringLiteral("schtasks"), {}));
    qDebug() << "selectStartTask:" << taskName;
    if (!list.contains(taskName))
        return false;
    qInfo() << "selectStartTask " << taskName << " is exist";
    return true;
}
