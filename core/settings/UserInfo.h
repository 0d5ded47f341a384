#pragma once

#include <QString>

// The logged-in account as the API server returned it; copied on get and set.
struct UserInfo
{
    QString username = QStringLiteral("");
    QString radiusPass = QStringLiteral("");
    QString session;   // secret: kept in the credential store, never in "OrvData.json"
    QString rd = QStringLiteral("");
    int uid = 0;       // the "_uid" header is sent only when this is not 0
};
