#pragma once

#include <QLoggingCategory>

// The log lines of update/.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
