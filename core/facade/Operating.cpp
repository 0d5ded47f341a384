/*
 * Builds the China IP table when the object is constructed. systemType's result is discarded.
 */
#include "Operating.h"

#include <QtDebug>

Operating::Operating(QObject *parent) : QObject(parent)
{
    buildChinaIpTable();
    systemType();
}
