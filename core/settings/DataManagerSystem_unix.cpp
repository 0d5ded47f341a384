/*
 * Names the platform as "linux" for this Unix build.
 */
#include "DataManager.h"

QString DataManager::buildSystemType()
{
    return QStringLiteral("linux");
}
