#pragma once

#include <QList>
#include <QString>

// One line the user chose, and how often.
struct CommonUsedLineItem
{
    int lineId = 0;
    int usedNum = 0;
};

// The lines used in one area (country), in first-use order; `usedNum` counts every use
// of any line of the area and orders the areas.
struct CommonUsedArea
{
    QString lineArea;
    int usedNum = 0;
    QList<CommonUsedLineItem> lineUsedList;
};
