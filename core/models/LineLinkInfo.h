#pragma once

#include <QString>

// One connection attempt as it is reported to the server: which line, how it went,
// and whether the reachability check after connecting succeeded.
struct LineLinkInfo
{
    int serverId = 0;
    QString status;
    int startTime = 0;       // seconds since 1970; 0 while no attempt is recorded
    int endTime = 0;
    QString protocol;
    int requestStatus = 0;   // 0 no check ran, 1 it succeeded, 2 it ran and failed
    int requestTime = 0;     // seconds from the start of the check to its success
    QString requestUrl;
    QString message;
};
