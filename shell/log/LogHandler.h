#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QFile;

// The process-wide message handler: every qDebug/qWarning/... becomes one record in the
// log file, when there is one, and goes to the console as the echo mode says. Secrets are
// masked in both (Redaction::maskForLog).
void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg);

// Chooses the log file ("log.txt", "updateLog.txt") inside the program's folder
// and installs logMessageHandler. Call after the application object exists.
void installLogHandler(const QString &fileName);

// Where the messages go besides the file. Console: the labelled line on standard output.
// Stderr: the bare text on standard error, as Qt's own output writes it. WarningsToStderr:
// warnings and worse only, on standard error, so that standard output stays to a caller
// that prints its own lines there (the unattended Install's progress).
enum class LogEcho { Console, Stderr, WarningsToStderr };

// Installs logMessageHandler writing to `filePath` (any folder; none when empty);
// installLogHandler uses it. With WarningsToStderr, the records of `fileOnlyCategory` go
// to the file alone.
void installLogHandlerAt(const QString &filePath, LogEcho echo = LogEcho::Console,
                         const QByteArray &fileOnlyCategory = QByteArray());

// Installs logMessageHandler without a log file. Every program calls it first, before any
// message can be issued, so that nothing reaches the console unmasked.
void installMaskingHandler(LogEcho echo = LogEcho::Stderr);

// The file record exactly as written, without the trailing empty line.
QString formatLogRecord(QtMsgType type, const QMessageLogContext &context, const QString &msg,
                        const QString &timestamp);

// Opens the log file `path` for appending, creating it when missing, readable and writable
// by its owner only (0600). A symbolic link at that name is not followed: the open fails.
bool openLogFile(QFile &file, const QString &path);

// Absolute path of the current log file; empty before installLogHandler.
QString currentLogFilePath();
