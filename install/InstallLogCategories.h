#pragma once

#include <QLoggingCategory>

// The log lines of install/.
Q_DECLARE_LOGGING_CATEGORY(lcInstall)
