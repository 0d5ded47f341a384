/*
 * Runs and ends the client's helper programs and shell commands for the Operating facade. It
 * starts programs detached, finds and ends processes by name, captures a command's output, removes
 * the install folder and swaps in a downloaded protocol engine. Names given with an ".exe" suffix
 * are mapped to the platform's form before any process lookup. isLinux reads the system type
 * DataManager holds, which picks the Linux or Windows installer and engine names. runSystemCmd
 * leaves its last output in the member systemCmdResult, where other Operating code reads it after
 * the call returns.
 */
#include "AppConfig.h"
#include "DataManager.h"
#include "FacadeLogCategories.h"
#include "InstallFolderGuard.h"
#include "Operating.h"
#include "ProcessTable.h"
#include "ProgramReplacer.h"
#include "SelfRemoval.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtDebug>

namespace {

// Compares with the string DataManager reports, not the build platform; doInstallExe and
// replaceProtocolProgram choose their file names by it.
bool isLinux()
{
    return DataManager::getInstance()->getSystemType() == QLatin1String("linux");
}

// Callers written for Windows name the client's programs with ".exe"; where
// programs carry no suffix the same program runs under the bare name.
QString nativeName(const QString &name)
{
    // Example: with an empty suffix, "Update.EXE" becomes "Update"; with a non-empty suffix the
    // name is kept as given.
    if (ProcessTable::executableSuffix().isEmpty() && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

} // namespace

void Operating::doOtherExe(QString exePath, QStringList parList)
{
    qCDebug(lcFacade) << "exePath:" << exePath;
    // The program works in its own folder: the one the caller runs in may be a temporary
    // folder that goes when the caller ends (the package's).
    if (QProcess::startDetached(exePath, parList, QFileInfo(exePath).absolutePath()))
        qCDebug(lcFacade) << "执行成功";
    else
        qCDebug(lcFacade) << "执行失败";
}

// True when at least one process matches the name once its suffix is mapped.
bool Operating::checkExeIsRun(QString exeName)
{
    return !ProcessTable::findByName(nativeName(exeName)).isEmpty();
}

bool Operating::checkProcessExist(const QString &name)
{
    return checkExeIsRun(name);
}

int Operating::killProcess(QString processName)
{
    const QList<qint64> pids = ProcessTable::findByName(nativeName(processName));
    // No match is not an error: nothing is ended and the call still returns 0.
    if (pids.isEmpty())
        return 0;
    qCDebug(lcFacade) << "cmd:" << "end process tree" << processName << pids;
    // The grace time in milliseconds comes from configuration and is passed to each tree end.
    const int grace = AppConfig::instance().intValue(AppConfig::KillGraceMs);
    bool ended = true;
    for (qint64 pid : pids)
        ended = ProcessTable::endTree(pid, grace) && ended;
    qCDebug(lcFacade) << (ended ? "关闭进程成功" : "关闭进程失败");
    // The outcome reaches only the log; callers get 0 in every case.
    return 0;
}

bool Operating::runSystemCmd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Error output is merged into the same stream, so it is captured too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    ProcessTable::hideWindow(process);
    process.start(program, arguments);
    // Waits with no time limit; a program that cannot start gives false and leaves systemCmdResult
    // as it was.
    if (!process.waitForStarted(-1))
        return false;
    // Each piece replaces the previous one: callers keep only the latest output.
    auto takePiece = [&] {
        const QByteArray piece = process.readAll();
        if (piece.isEmpty())
            return;
        systemCmdResult = QString::fromLocal8Bit(piece);
        qCDebug(lcFacade) << "执行结果:" << systemCmdResult;
    };
    // waitForReadyRead returns false once the process has finished, which ends the loop.
    while (process.waitForReadyRead(-1))
        takePiece();
    process.waitForFinished(-1);
    // Picks up output that arrived between the last ready-read and the end of the process.
    takePiece();
    // True means only that the program started; its exit code is not checked.
    return true;
}

bool Operating::removeInstallFolder(const QString &path)
{
    // A non-empty text from the guard is the reason for refusing, and nothing is removed then.
    const QString why = InstallFolderGuard::refusal(path);
    if (!why.isEmpty()) {
        qCWarning(lcFacade).noquote() << "folder not removed:" << path << "-" << why;
        return false;
    }
    QString error;
    // A failure is logged with the text SelfRemoval fills in and reported as false.
    if (!SelfRemoval::removeFolder(path, {}, &error)) {
        qCWarning(lcFacade).noquote() << "removal left files behind:" << error;
        return false;
    }
    return true;
}

void Operating::deleteCurExeFile(QString path)
{
    qCDebug(lcFacade) << "deleteCurExeFile:" << path;
    // Goes through the same guard as any folder removal; the outcome is not passed back.
    removeInstallFolder(path);
}

bool Operating::deleteFileAfterUninstall()
{
    // Removes the folder the program runs from; the result is ignored and true is returned in
    // every case.
    removeInstallFolder(getCurrentPath());
    return true;
}

void Operating::doUpdateExe()
{
    // Starts Update with the platform suffix from the program's folder, which also becomes its
    // working folder.
    QProcess::startDetached(getCurrentPath() + QStringLiteral("/Update") + ProcessTable::executableSuffix(), {},
                            getCurrentPath());
}

void Operating::doInstallExe()
{
    // On Linux the installer is a .run file beside the program and needs the execute bit before it
    // can start.
    if (isLinux()) {
        const QString installer = getCurrentPath() + QStringLiteral("/OrvInstall.run");
        // The owner may run it; nobody else gains the right to change it.
        QFile::setPermissions(installer, QFile::permissions(installer) | QFile::ExeOwner);
        qCDebug(lcFacade) << "do OrvInsmnstall.run:" << QProcess::startDetached(installer, {});
        return;
    }
    // Elsewhere the installer sits in the install path DataManager holds; with an empty path only
    // the bare name is passed.
    const QString installPath = DataManager::getInstance()->getInstallPath();
    QProcess::startDetached(installPath.isEmpty() ? QStringLiteral("OrvInstall.exe")
                                                  : installPath + QStringLiteral("/OrvInstall.exe"),
                            {});
}

void Operating::replaceProtocolProgram()
{
    const bool onLinux = isLinux();
    const QString engine = onLinux ? QStringLiteral("zarn2linux") : QStringLiteral("zarn2win.exe");
    const QString download = onLinux ? QStringLiteral("zarn2linuxTemp") : QStringLiteral("zarn2winTemp.exe");
    // The running engine is ended first so its program file can be replaced.
    killProcess(engine);
    qCDebug(lcFacade) << "替换协议程序";
    // The replacer works in the program folder with the current engine name, its downloaded copy
    // and the ReleaseSignature kind for the protocol engine.
    ProgramReplacer replacer(getCurrentPath(), engine, download, ReleaseSignature::ProtocolEngine);
    qCDebug(lcFacade) << "path:" << replacer.programPath();
    // The client starts the engine itself: the earlier one is not needed any more.
    if (replacer.run() == ProgramReplacer::Replaced) {
        // keepNew is called only after a Replaced outcome.
        replacer.keepNew();
        qCDebug(lcFacade) << "重命名成功";
        return;
    }
    qCDebug(lcFacade) << "重命名失败";
    // An empty failure text adds no warning beyond the debug line above.
    if (!replacer.failure().isEmpty())
        qCWarning(lcFacade).noquote() << download + QStringLiteral(" refused: ") + replacer.failure();
}
