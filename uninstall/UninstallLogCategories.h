#pragma once

#include <QLoggingCategory>

// The log lines of uninstall/.
Q_DECLARE_LOGGING_CATEGORY(lcUninstall)
