/*
 * Defines the update log category, named orv.update for filtering rules.
 */
#include "UpdateLogCategories.h"

Q_LOGGING_CATEGORY(lcUpdate, "orv.update")
