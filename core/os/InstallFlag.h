#pragma once

// The machine-wide flag that an installation has been made here before: the registry value
// "isInstall" of the product key (on Linux in the registry store file).
class InstallFlag
{
public:
    // True when the flag was absent, that is on the first call on a machine; the flag is
    // set then, so every later call gives false.
    static bool checkAndSet();
};
