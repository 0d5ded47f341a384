#pragma once

#include <QStringList>

// "Uninstall --silent": the removal of the screens without a window, for administrators
// and scripts. Prints one closing line ("removed <folder>" or "failed: <reason>") and
// answers with an exit code (ExitCode).
namespace SilentUninstall {

enum ExitCode {
    Removed = 0,
    OtherFailure = 1,   // another Uninstall runs, an Install works on the folder, or something could not be removed
    UsageError = 2,
    Refused = 3,        // not an installation, a folder the guard keeps, or (as root) another account's
    ClientRunning = 6,
};

// True when `arguments` (without the program name) ask for the command-line mode; any
// other arguments leave the window as it always was.
bool wanted(const QStringList &arguments);

// Parses `arguments` (with the program name) and runs; the application object exists.
int run(const QStringList &arguments);

} // namespace SilentUninstall
