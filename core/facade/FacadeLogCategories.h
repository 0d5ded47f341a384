#pragma once

#include <QLoggingCategory>

// The log lines of core/facade/.
Q_DECLARE_LOGGING_CATEGORY(lcFacade)
