#pragma once

#include <QLoggingCategory>

// The log lines of core/settings/.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
