#pragma once

#include <QString>

// The update the server offered. `isForce` lives in memory only; the file keeps the rest.
struct UpdateInfo
{
    QString updateUrl;
    bool isForce = false;
    QString version = QStringLiteral("1");
    QString versionShow = QStringLiteral("1.0");
};
