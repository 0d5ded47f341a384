#pragma once

// Whether this process may change the machine as a whole (system folders, entries).
namespace Privileges {

bool isAdministrator();

} // namespace Privileges
