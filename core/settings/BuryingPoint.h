#pragma once

#include <QString>

// One usage event queued for upload.
struct BuryingPoint
{
    int actionId = 0;
    qint64 actionTime = 0;   // seconds since 1970-01-01 UTC at insertion
    QString actionData;
};
