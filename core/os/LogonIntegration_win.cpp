/*
 * Windows logon integration through the system task tool, schtasks. Tasks are made or deleted by
 * writing a batch or XML definition into a private temporary folder and running it. A task's
 * existence is checked by listing all tasks and searching the output for its name. Shortcuts are
 * plain file links made with QFile::link.
 */
#include "LogonIntegration.h"

#include "Batch.h"
#include "OsLogCategories.h"
#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtDebug>

namespace {

// This bounds, in ms, each wait on the task tool or a batch: runTool waits this long to start and
// again to finish, so one call can take about a minute.
const int kTaskToolMs = 30000;

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    ProcessTable::hideWindow(process);
    process.start(program, arguments);
    // If the tool fails to start or runs past the wait, this returns empty output, which
    // hasLogonTask reads as no task.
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

// A folder of this run's own for the helper files: the program's folder may be a
// read-only distribution, or one other programs read.
struct HelperFolder {
    // QTemporaryDir removes the folder and whatever was written into it when the HelperFolder goes
    // out of scope.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/OrvTask-XXXXXX")};
    // Returns an empty path when the temporary folder could not be made, so writing the helper
    // file then fails.
    QString file(const QString &name) const { return dir.isValid() ? dir.filePath(name) : QString(); }
};

} // namespace

bool LogonIntegration::createShortcut(const QString &linkPath, const QString &target)
{
    // This also counts as success when linkPath already existed; QFile::link does not overwrite,
    // so the existing file stays as it is.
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
    // If a task of that name already exists, this returns false and leaves the task untouched.
    if (hasLogonTask(taskName)) {
        qCInfo(lcOs) << "StartTask is exist";
        return false;
    }
    Q_UNUSED(appDir);
    qCInfo(lcOs) << "addStartTask start";
    const HelperFolder helper;
    const QString batch = helper.file(QStringLiteral("autostart.bat"));
    // The task tool keeps the path as given; the task starts it with the system's separators.
    const std::wstring doc
        = win32::autostartBatchText(taskName.toStdWString(), QDir::toNativeSeparators(exePath).toStdWString());
    qCDebug(lcOs) << "doc:" << QString::fromStdWString(doc);
    if (!writeBatch(batch, doc))
        return false;
    const QString out = QString::fromLocal8Bit(runBatch(batch));
    qCDebug(lcOs) << "msg" << out;
    QFile::remove(batch);
    // Success is judged by the task name appearing in the batch output, not by an exit code.
    if (out.contains(taskName)) {
        qCDebug(lcOs) << "create stask plan success";
        return true;
    }
    qCDebug(lcOs) << "create stask plan success failed";
    return false;
}

bool LogonIntegration::addLogonTaskForEveryone(const QString &taskName, const QString &exePath)
{
    const HelperFolder helper;
    QFile definition(helper.file(taskName + QStringLiteral(".xml")));
    const std::wstring xml = win32::logonTaskXml(QDir::toNativeSeparators(exePath).toStdWString());
    // The file is written as UTF-16 little-endian with a byte-order mark: the two BOM bytes, then
    // the wide string's raw bytes, since wchar_t is two bytes here.
    const QByteArray bytes = QByteArray("\xff\xfe", 2)
        + QByteArray(reinterpret_cast<const char *>(xml.data()), int(xml.size() * sizeof(wchar_t)));
    if (!definition.open(QIODevice::WriteOnly) || definition.write(bytes) != bytes.size()) {
        qCWarning(lcOs).noquote() << "task definition not written:" << definition.fileName();
        return false;
    }
    definition.close();
    QProcess tool;
    ProcessTable::hideWindow(tool);
    // /f replaces a task of the same name, so reinstalling needs no delete first.
    tool.start(QStringLiteral("schtasks"), {QStringLiteral("/create"), QStringLiteral("/tn"), taskName, QStringLiteral("/xml"),
                                            QDir::toNativeSeparators(definition.fileName()), QStringLiteral("/f")});
    // Only a normal exit with code 0 within both waits counts as created.
    const bool created = tool.waitForStarted(kTaskToolMs) && tool.waitForFinished(kTaskToolMs)
        && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    qCDebug(lcOs).noquote() << "create task" << taskName << "for" << exePath << ":"
                            << QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return created;
}

bool LogonIntegration::deleteLogonTask(const QString &taskName, const QString &appDir)
{
    if (!hasLogonTask(taskName)) {
        qCDebug(lcOs) << taskName << "is not exist";
        return true;
    }
    Q_UNUSED(appDir);
    qCInfo(lcOs) << "deleteStartTaskThread start";
    const HelperFolder helper;
    const QString batch = helper.file(QStringLiteral("deleteautostart.bat"));
    // Success is judged afterwards by listing the tasks again, not by the batch's own result.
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
