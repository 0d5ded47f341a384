/*
 * Defines the lcBase logging category, named "orv.base", for the log lines of core/base.
 */
#include "BaseLogCategories.h"

Q_LOGGING_CATEGORY(lcBase, "orv.base")
