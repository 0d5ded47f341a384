#include "DisplayCheck.h"

#include <QtGlobal>

namespace DisplayCheck {

bool missing()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    // "xcb", "wayland" and lists of them ("wayland;xcb") need a display; any other
    // platform plug-in draws without one.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    return platform.isEmpty() || platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace DisplayCheck
