#include "QmlRegistration.h"

#include "DataManager.h"
#include "Operating.h"
#include "ProgressGauge.h"
#include "VoHttpManager.h"

#include <QAccessible>
#include <QQmlEngine>

namespace {

QObject *dataManagerProvider(QQmlEngine *, QJSEngine *)
{
    // The engine takes the singleton over from here on (it is deleted with the window).
    return DataManager::getInstance();
}

} // namespace

void registerOrvQmlTypes()
{
    qmlRegisterType<VoHttpManager>("ORV.VoHttpManager", 1, 0, "VoHttpManager");
    qmlRegisterType<Operating>("ORV.Operating", 1, 0, "Operating");
    qmlRegisterSingletonType<DataManager>("ORV.DataManager", 1, 0, "DataManager", dataManagerProvider);
    qmlRegisterType<ProgressGauge>("ORV.ProgressGauge", 1, 0, "ProgressGauge");
    QAccessible::installFactory(&ProgressGauge::accessibleFactory);
}
