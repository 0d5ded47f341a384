/*
 * On Windows the log file is opened for appending through QFile alone.
 */
#include "LogHandler.h"

#include <QFile>

bool openLogFile(QFile &file, const QString &path)
{
    file.setFileName(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}
