#pragma once

#include <QLoggingCategory>

// The log lines of shell/window/.
Q_DECLARE_LOGGING_CATEGORY(lcWindow)
