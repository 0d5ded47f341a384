#pragma once

#include <QLoggingCategory>

// The log lines of core/models/.
Q_DECLARE_LOGGING_CATEGORY(lcModels)
