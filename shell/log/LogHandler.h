#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

// The process-wide message handler: every qDebug/qWarning/... becomes one record
// in a log file beside the program and one line on standard output.
void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg);

// Chooses the log file ("log.txt", "updateLog.txt") inside the program's folder
// and installs logMessageHandler. Call after the application object exists.
void installLogHandler(const QString &fileName);

// Where the records go besides the file. FileOnly leaves standard output to a caller
// that prints its own lines there (the unattended Install's progress).
enum class LogEcho { Console, FileOnly };

// Installs logMessageHandler writing to `filePath` (any folder); installLogHandler uses it.
void installLogHandlerAt(const QString &filePath, LogEcho echo = LogEcho::Console);

// The file record exactly as written, without the trailing empty line.
QString formatLogRecord(QtMsgType type, const QMessageLogContext &context, const QString &msg,
                        const QString &timestamp);

// Opens the log file `path` for appending, creating it when missing. A symbolic link at
// that name is not followed: the open fails.
bool openLogFile(QFile &file, const QString &path);

// Absolute path of the current log file; empty before installLogHandler.
QString currentLogFilePath();
