/*
 * Defines lcApi under the name orv.api, so logging rules can filter it.
 */
#include "ApiLogCategories.h"

Q_LOGGING_CATEGORY(lcApi, "orv.api")
