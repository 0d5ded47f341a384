/*
 * Appends one record per call to log.txt, with a label, the masked text and a timestamp. A
 * function-local mutex serialises writers on all threads.
 */
#include "DTLog.h"

#include "LogHandler.h"
#include "Redaction.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

DTLog::DTLog(QObject *parent) : QObject(parent) {}

void DTLog::qDebugInfo(int type, QString strInfo)
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);

    static const char *const labels[] = {"Debug:", "Warning:", "Critical:", "Fatal:"};
    // Types 0 to 3 pick a label; any other type gets an empty one, so the record starts with a
    // space.
    const QString label = (type >= 0 && type < 4) ? QString::fromLatin1(labels[type]) : QString();
    const QString where = QStringLiteral("File:(%1) Line:(%2)").arg(QString()).arg(0);
    const QString when = QStringLiteral("(%1)").arg(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")));
    const QString record = label + QLatin1Char(' ') + where + QLatin1Char(' ') + Redaction::maskForLog(strInfo)
        + QLatin1Char(' ') + when + QStringLiteral("\r\n");

    QFile file;
    // If the file cannot be opened, the record is dropped.
    if (!openLogFile(file, QStringLiteral("log.txt")))
        return;
    QTextStream stream(&file);
    stream << record;
    stream.flush();
    file.close();
}
