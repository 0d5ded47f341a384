/*
 * Setters for one line-list entry: each stores the value and emits its own change signal with no
 * equality check, so writes from C++ and from QML look the same to bindings.
 */
#include "LineInfo.h"

LineInfo::LineInfo(QObject *parent) : QObject(parent) {}

// Any non-zero value marks the line as in use.
void LineInfo::setIsCurrentUse(int value)
{
    // Example: 2 is stored as true and read back through getIsCurrentUse as 1.
    isCurrentUse = value != 0;
    emit isCurrentUseChanged();
}

void LineInfo::setLineId(int value)
{
    lineId = value;
    emit lineIdChanged();
}

void LineInfo::setServerIp(const QString &value)
{
    serverIp = value;
    emit serverIpChanged();
}

void LineInfo::setServerPort(int value)
{
    serverPort = value;
    emit serverPortChanged();
}

void LineInfo::setLineArea(const QString &value)
{
    lineArea = value;
    emit lineAreaChanged();
}

void LineInfo::setLineName(const QString &value)
{
    lineName = value;
    emit lineNameChanged();
}

void LineInfo::setLineImage(const QString &value)
{
    lineImage = value;
    emit lineImageChanged();
}

void LineInfo::setLineUuid(const QString &value)
{
    lineUuid = value;
    emit lineUuidChanged();
}

void LineInfo::setLevel(int value)
{
    level = value;
    emit levelChanged();
}

void LineInfo::setServerNum(int value)
{
    serverNum = value;
    emit serverNumChanged();
}

void LineInfo::setLon(double value)
{
    lon = value;
    emit lonChanged();
}

void LineInfo::setLat(double value)
{
    lat = value;
    emit latChanged();
}

void LineInfo::setPing(int value)
{
    ping = value;
    emit pingChanged();
}

// Stores the pointers only; the objects keep whatever parent they were made with, and the signal
// for this list is childItemChanged.
void LineInfo::setItems(const QList<QObject *> &value)
{
    items = value;
    emit childItemChanged();
}

// The load list has its own signal, childItem4LoadChanged.
void LineInfo::setLoadItems(const QList<QObject *> &value)
{
    loadItems = value;
    emit childItem4LoadChanged();
}

void LineInfo::setDomain(const QString &value)
{
    domain = value;
    emit domainChanged();
}

void LineInfo::setUsedNum(int value)
{
    usedNum = value;
    emit usedNumChanged();
}

void LineInfo::setIsRecommend(bool value)
{
    isRecommend = value;
    emit isRecommendChanged();
}

void LineInfo::setTransDomain(const QString &value)
{
    transDomain = value;
    emit transDomainChanged();
}

void LineInfo::setTransIp(const QString &value)
{
    transIp = value;
    emit transIpChanged();
}

// The port is kept as text, as the server reply gives it.
void LineInfo::setTransPort(const QString &value)
{
    transPort = value;
    emit transPortChanged();
}

void LineInfo::setLineLoad(double value)
{
    lineLoad = value;
    emit lineLoadChanged();
}
