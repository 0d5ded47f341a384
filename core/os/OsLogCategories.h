#pragma once

#include <QLoggingCategory>

// The log lines of core/os/.
Q_DECLARE_LOGGING_CATEGORY(lcOs)
