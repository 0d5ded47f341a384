#pragma once

#include <QLoggingCategory>

// The log lines of core/api/.
Q_DECLARE_LOGGING_CATEGORY(lcApi)
