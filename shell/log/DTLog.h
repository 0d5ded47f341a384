#pragma once

#include <QObject>
#include <QString>

// A second, independent writer of "log.txt" in the current working folder.
class DTLog : public QObject
{
    Q_OBJECT
public:
    explicit DTLog(QObject *parent = nullptr);

    Q_INVOKABLE void qDebugInfo(int type, QString strInfo);
};
