/*
 * Defines the category that logging rules select as "orv.shell.window".
 */
#include "WindowLogCategories.h"

Q_LOGGING_CATEGORY(lcWindow, "orv.shell.window")
