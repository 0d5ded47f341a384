/*
 * Defines the "orv.install" category that install/ code logs under.
 */
#include "InstallLogCategories.h"

Q_LOGGING_CATEGORY(lcInstall, "orv.install")
