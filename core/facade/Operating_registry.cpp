/*
 * Wraps registry access for the Operating facade. Writes go through RegistryStore's settings with
 * a check that skips needless writes, removals go to InstallFootprint, and the first-install test
 * goes to InstallFlag.
 */
#include "InstallFlag.h"
#include "FacadeLogCategories.h"
#include "InstallFootprint.h"
#include "Operating.h"
#include "RegistryStore.h"

#include <QtDebug>

namespace {

void commit(QSettings &settings)
{
    // sync writes pending changes out and status is only meaningful after it; a failure is logged,
    // not returned.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcFacade) << "registry value not stored:" << settings.fileName();
}

} // namespace

void Operating::setRegValue(QString path, QString key, QString value)
{
    const auto settings = RegistryStore::openKey(path);
    const QVariant stored = settings->value(key);
    // An absent value is written unless the key is empty; a value already equal to the new one is
    // left untouched.
    if (!stored.isValid()) {
        qCDebug(lcFacade) << "注册表对应的值不存在";
        if (key.isEmpty()) {
            qCDebug(lcFacade) << "注册表对应的KEY不可为空";
            return;
        }
    } else if (stored == QVariant(value)) {
        qCDebug(lcFacade) << "注册表对应的值已存在并且跟设置的值相等:" << stored.toString();
        return;
    }
    settings->setValue(key, value);
    commit(*settings);
}

void Operating::removeRegValue(QString path, QString key)
{
    InstallFootprint::removeRegistryValue(path, key);
}

bool Operating::checkIsFirstInstall()
{
    return InstallFlag::checkAndSet();
}
