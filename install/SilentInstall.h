#pragma once

class InstallArguments;

// Install without a window ("--silent"): the same machine preparation and install
// sequence as the wizard, progress and the outcome on standard output, and the exit
// codes of InstallArguments::helpText().
namespace SilentInstall {

enum ExitCode {
    Installed = 0,
    OtherFailure = 1,
    Usage = 2,
    Refused = 3,
    NoSpace = 4,
    CopyFailed = 5,
    ClientRunning = 6,
};

// Creates the application object itself (no window system).
int run(const InstallArguments &arguments, int &argc, char **argv);

} // namespace SilentInstall
