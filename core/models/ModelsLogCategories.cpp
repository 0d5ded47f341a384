/*
 * Defines the log category, named orv.models, that the model classes write to.
 */
#include "ModelsLogCategories.h"

Q_LOGGING_CATEGORY(lcModels, "orv.models")
