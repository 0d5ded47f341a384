/*
 * Sends every Qt message through one handler that masks secrets, appends a labelled record to the
 * chosen log file and echoes the message to standard output or standard error. The file path, echo
 * mode and file-only category are globals that installLogHandlerAt sets and the handler reads,
 * both under one mutex. installMaskingHandler installs the handler with no file; a later
 * installLogHandler or installLogHandlerAt points the same handler at a file.
 */
#include "LogHandler.h"

#include "Redaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cstdio>

namespace {

QString g_logFilePath;
LogEcho g_echo = LogEcho::Console;
QByteArray g_fileOnlyCategory;

QMutex &logFileMutex()
{
    static QMutex mutex; // function-local static: created once, thread-safe
    return mutex;
}

QString labelFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("[Debug]");
    // Warnings carry the "[Error]" label.
    case QtWarningMsg: return QStringLiteral("[Error]");
    case QtCriticalMsg: return QStringLiteral("[Critical]");
    case QtFatalMsg: return QStringLiteral("[Fatal]");
    case QtInfoMsg: return QStringLiteral("[Info]");
    }
    return QString();
}

} // namespace

QString formatLogRecord(QtMsgType type, const QMessageLogContext &context, const QString &msg,
                        const QString &timestamp)
{
    // Built by concatenation so that "%1" inside the message stays verbatim.
    return labelFor(type) + QLatin1Char('[') + timestamp + QStringLiteral("][Line:")
        + QString::number(context.line) + QStringLiteral("][Function:")
        + QString::fromUtf8(context.function ? context.function : "") + QStringLiteral("][msg:")
        + msg + QStringLiteral("]\r\n");
}

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Whatever logged it, a secret never reaches the file or the console.
    const QString text = Redaction::maskForLog(msg);
    const QString record = formatLogRecord(type, context, text, now);

    LogEcho echo;
    bool fileOnly;
    {
        QMutexLocker locker(&logFileMutex());
        echo = g_echo;
        fileOnly = !g_fileOnlyCategory.isEmpty() && context.category && g_fileOnlyCategory == context.category;
        if (!g_logFilePath.isEmpty()) {
            QFile file;
            if (openLogFile(file, g_logFilePath)) {
                QTextStream stream(&file);
                // The record already ends in CR LF, so each record is followed by an empty line.
                stream << record << "\r\n";
                stream.flush();
                file.close();
            }
        }
    }

    switch (echo) {
    case LogEcho::Console: {
        const QByteArray bytes = (labelFor(type) + text + QStringLiteral("\r\n")).toLocal8Bit();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return;
    }
    case LogEcho::WarningsToStderr:
        // In this mode, debug and info messages and any record of the file-only category stay off
        // standard error.
        if (type == QtDebugMsg || type == QtInfoMsg || fileOnly)
            return;
        Q_FALLTHROUGH();
    case LogEcho::Stderr: {
        const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
        return;
    }
    }
}

void installLogHandler(const QString &fileName)
{
    installLogHandlerAt(QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName);
}

void installLogHandlerAt(const QString &filePath, LogEcho echo, const QByteArray &fileOnlyCategory)
{
    {
        QMutexLocker locker(&logFileMutex());
        g_logFilePath = filePath;
        g_echo = echo;
        g_fileOnlyCategory = fileOnlyCategory;
    }
    // The globals are set before the handler is installed, so its first call already sees them.
    qInstallMessageHandler(logMessageHandler);
}

void installMaskingHandler(LogEcho echo)
{
    installLogHandlerAt(QString(), echo);
}

QString currentLogFilePath()
{
    QMutexLocker locker(&logFileMutex());
    return g_logFilePath;
}
