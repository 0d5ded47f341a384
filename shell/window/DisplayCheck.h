#pragma once

#include <QString>

// Whether a window can be shown at all: without a display the window system would abort
// the program; the entries say what to do instead.
namespace DisplayCheck {

// True when no display can be reached: on Linux neither DISPLAY nor WAYLAND_DISPLAY is
// set and QT_QPA_PLATFORM does not name a platform that needs none (offscreen, minimal,
// vnc...). Never on Windows.
bool missing();

// The one line the entries print then, naming the switches to run without a window.
QString notice(const QString &switches);

} // namespace DisplayCheck
