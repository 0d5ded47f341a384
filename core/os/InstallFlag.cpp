/*
 * Reports whether this is the machine's first installation by reading the "isInstall" value under
 * the product's registry key through RegistryStore, and setting it when it is absent.
 */
#include "InstallFlag.h"

#include "OsLogCategories.h"
#include "RegistryStore.h"

#include <QtDebug>

namespace {

const QString kInstallFlagKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn");
const QString kInstallFlag = QStringLiteral("isInstall");

} // namespace

bool InstallFlag::checkAndSet()
{
    const auto settings = RegistryStore::openKey(kInstallFlagKey);
    const QVariant stored = settings->value(kInstallFlag);
    if (stored.isValid()) {
        qCDebug(lcOs) << "注册表标志已存在已安装过";
        qCDebug(lcOs) << "setRegValue:" << stored.toString();
        return false;
    }
    qCDebug(lcOs) << "注册表标志未存在未安装过";
    settings->setValue(kInstallFlag, QStringLiteral("1"));
    settings->sync();
    // A failed write is only logged and the call still returns true, so a later call can again
    // find the flag absent.
    if (settings->status() != QSettings::NoError)
        qCWarning(lcOs) << "registry value not stored:" << settings->fileName();
    return true;
}
