#pragma once

#include <QLoggingCategory>

// The log lines of core/setup/.
Q_DECLARE_LOGGING_CATEGORY(lcSetup)
