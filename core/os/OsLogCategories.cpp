/*
 * Defines lcOs, which Qt logging rules address by the name "orv.os".
 */
#include "OsLogCategories.h"

Q_LOGGING_CATEGORY(lcOs, "orv.os")
