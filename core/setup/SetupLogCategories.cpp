/*
 * Defines the logging category lcSetup, whose name is orv.setup.
 */
#include "SetupLogCategories.h"

Q_LOGGING_CATEGORY(lcSetup, "orv.setup")
