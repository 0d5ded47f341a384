/*
 * Defines the "orv.facade" category, which Qt logging rules can filter by name.
 */
#include "FacadeLogCategories.h"

Q_LOGGING_CATEGORY(lcFacade, "orv.facade")
