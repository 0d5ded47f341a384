/*
 * Installs the unattended modes' message handler and checks ahead whether the log file can be
 * opened.
 */
#include "UnattendedConsole.h"

#include "ApiLogCategories.h"
#include "LogHandler.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace UnattendedConsole {

void install(const QString &logFile)
{
    // A relative name is resolved against the working folder at install time.
    installLogHandlerAt(logFile.isEmpty() ? QString() : QFileInfo(logFile).absoluteFilePath(),
                        LogEcho::WarningsToStderr, lcApi().categoryName());
}

QString unwritable(const QString &logFile)
{
    if (logFile.isEmpty())
        return QString();
    QFile file;
    // errno is cleared so a stale code is never reported; if the open fails without setting it, a
    // generic reason is used.
    errno = 0;
    if (openLogFile(file, QFileInfo(logFile).absoluteFilePath()))
        return QString();
    const QString why = errno ? qt_error_string(errno) : QStringLiteral("cannot open it");
    return QStringLiteral("cannot write the log file %1 (%2)").arg(logFile, why);
}

} // namespace UnattendedConsole
