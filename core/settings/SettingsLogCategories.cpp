/*
 * Defines the logging category under which the settings code writes its log lines.
 */
#include "SettingsLogCategories.h"

Q_LOGGING_CATEGORY(lcSettings, "orv.settings")
