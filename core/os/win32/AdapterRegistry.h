#pragma once

#include <string>

namespace win32 {

// The key under HKEY_LOCAL_MACHINE that holds the connection of adapter `tapName`
// (its braced identifier).
std::wstring adapterConnectionKey(const std::wstring &tapName);

enum class ConnectionLookup {
    Found,
    KeyNotOpened, // no such adapter, or no right to read it
    KeyNotQueried,
    NoName,       // the key has no text value "Name"
};

// The connection name the system shows for adapter `tapName`, from the value "Name" of
// its connection key. Value names are matched as the registry matches them, ignoring
// case; the text ends at its stored length or first zero, whichever comes first.
ConnectionLookup readConnectionName(const std::wstring &tapName, std::wstring *name);

} // namespace win32
