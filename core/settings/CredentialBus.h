#pragma once

#include <QString>

// Whether the credential store's transport is there before anything is asked of it. On
// Linux the store is reached over the D-Bus session bus; without one, the D-Bus
// libraries would try to start a bus through X (autolaunch) and the store would answer
// only after its time-out. Each platform has its own implementation (CredentialBus_*.cpp).
class CredentialBus
{
public:
    // False, with `reason` set, when the store cannot be reached at all.
    static bool present(QString *reason);
};
