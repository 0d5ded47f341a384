#include "LogonIntegration.h"

#include "Batch.h"
#include "OsLogCategories.h"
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
    qCDebug(lcOs) << "addStartTask taskName:" << taskName;
    qCDebug(lcOs) << "addStartTask exePath:" << exePath;
    if (hasLogonTask(taskName)) {
        qCInfo(lcOs) << "StartTask is exist";
        return false;
    }
    qCInfo(lcOs) << "addStartTask start";
    const QString batch = appDir + QStringLiteral("/autostart.bat");
    // The task tool keeps the path as given; the task starts it with the system's separators.
    const std::wstring doc
        = win32::autostartBatchText(taskName.toStdWString(), QDir::toNativeSeparators(exePath).toStdWString());
    qCDebug(lcOs) << "doc:" << QString::fromStdWString(doc);
    if (!writeBatch(batch, doc))
        return false;
    const QString out = QString::fromLocal8Bit(runBatch(batch));
    qCDebug(lcOs) << "msg" << out;
    QFile::remove(batch);
    if (out.contains(taskName)) {
        qCDebug(lcOs) << "create stask plan success";
        return true;
    }
    qCDebug(lcOs) << "create stask plan success failed";
    return false;
}

bool LogonIntegration::deleteLogonTask(const QString &taskName, const QString &appDir)
{
    if (!hasLogonTask(taskName)) {
        qCDebug(lcOs) << taskName << "is not exist";
        return true;
    }
    qCInfo(lcOs) << "deleteStartTaskThread start";
    const QString batch = appDir + QStringLiteral("/deleteautostart.bat");
    writeBatch(batch, win32::deleteAutostartBatchText(taskName.toStdWString()));
    runBatch(batch);
    if (hasLogonTask(taskName)) {
        qCInfo(lcOs) << "deleteStartTaskThread failed";
        return false;
    }
    qCInfo(lcOs) << "deleteStartTaskThread success";
    return true;
}

bool LogonIntegration::hasLogonTask(const QString &taskName)
{
    qCDebug(lcOs) << "chcpRetStr:"
             << QString::fromLocal8Bit(runTool(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("chcp"), QStringLiteral("65001")}));
    const QString list = QString::fromLocal8Bit(runTool(QStringLiteral("schtasks"), {}));
    qCDebug(lcOs) << "selectStartTask:" << taskName;
    if (!list.contains(taskName))
        return false;
    qCInfo(lcOs) << "selectStartTask " << taskName << " is exist";
    return true;
}

void LogonIntegration::refreshMenuCache(const QString &folder)
{
    Q_UNUSED(folder);
}
