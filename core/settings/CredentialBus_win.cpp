#include "CredentialBus.h"

// The Windows credential manager is part of the system and always there.
bool CredentialBus::present(QString *)
{
    return true;
}
