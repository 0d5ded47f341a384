/*
 * Reads the connection name Windows shows for a network adapter from the registry.
 * adapterConnectionKey builds the key path from the braced adapter name. readConnectionName opens
 * that key and sizes two buffers from its largest value name and data. It then walks the values
 * until it finds a text value named "Name" in any case, and textOf turns that value's raw bytes
 * into a string.
 */
#include "AdapterRegistry.h"

#include <windows.h>

#include <vector>

namespace win32 {

namespace {

// Compares exactly `length` characters, so the enumerated name needs no terminator; TRUE ignores
// case, so "NAME" matches too.
bool isNameValue(const wchar_t *valueName, DWORD length)
{
    return CompareStringOrdinal(valueName, int(length), L"Name", 4, TRUE) == CSTR_EQUAL;
}

std::wstring textOf(const std::vector<BYTE> &data, DWORD bytes)
{
    // Example: L"LAN" stored with its zero is 8 bytes, giving 4 characters; the find below trims
    // it to 3. An odd trailing byte is dropped by the division.
    std::wstring text(reinterpret_cast<const wchar_t *>(data.data()), bytes / sizeof(wchar_t));
    const auto zero = text.find(L'\0');
    if (zero != std::wstring::npos)
        text.resize(zero);
    return text;
}

} // namespace

std::wstring adapterConnectionKey(const std::wstring &tapName)
{
    return L"SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\" + tapName
        + L"\\Connection";
}

ConnectionLookup readConnectionName(const std::wstring &tapName, std::wstring *name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, adapterConnectionKey(tapName).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return ConnectionLookup::KeyNotOpened;
    // count is the number of values; maxName is in characters without a terminator, maxData in
    // bytes.
    DWORD count = 0, maxName = 0, maxData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxName, &maxData,
                         nullptr, nullptr)
        != ERROR_SUCCESS) {
        RegCloseKey(key);
        return ConnectionLookup::KeyNotQueried;
    }
    ConnectionLookup result = ConnectionLookup::NoName;
    std::vector<wchar_t> valueName(maxName + 1);
    std::vector<BYTE> data(maxData + sizeof(wchar_t));
    for (DWORD i = 0; i < count; ++i) {
        // Both lengths are in-out, so they are reset on each pass; each call overwrites them with
        // the current value's size.
        DWORD nameLength = maxName + 1, type = 0, dataLength = maxData;
        // A value that cannot be read is skipped, not treated as the end of the search.
        if (RegEnumValueW(key, i, valueName.data(), &nameLength, nullptr, &type, data.data(), &dataLength)
                != ERROR_SUCCESS
            || !isNameValue(valueName.data(), nameLength) || (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;
        *name = textOf(data, dataLength);
        result = ConnectionLookup::Found;
        break;
    }
    // Reached whether or not "Name" was found, so the opened key is closed on both outcomes.
    RegCloseKey(key);
    return result;
}

} // namespace win32
