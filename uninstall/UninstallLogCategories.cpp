/*
 * Defines the uninstall log category, named orv.uninstall for filtering rules.
 */
#include "UninstallLogCategories.h"

Q_LOGGING_CATEGORY(lcUninstall, "orv.uninstall")
