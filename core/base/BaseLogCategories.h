#pragma once

#include <QLoggingCategory>

// The log lines of core/base/.
Q_DECLARE_LOGGING_CATEGORY(lcBase)
