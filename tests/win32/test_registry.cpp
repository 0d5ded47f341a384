/*
 * Tests readConnectionName against real keys written under HKEY_LOCAL_MACHINE at the path
 * adapterConnectionKey builds, so key creation there must succeed. Each fixture writes its values
 * under its own adapter id, reads the name back into a seeded string, and deletes the tree both
 * before and after, so a failed row leaves no key behind for the next run.
 */
#include "AdapterRegistry.h"
#include "Check.h"

#include <windows.h>

#include <vector>

namespace {

struct Value {
    const wchar_t *name;
    DWORD type;
    std::vector<BYTE> data;
};

// Text data as stored: `withZero` adds the terminating zero the system usually stores.
Value text(const wchar_t *name, const std::wstring &data, bool withZero = true)
{
    // Copies the UTF-16 code units as raw bytes, and withZero decides whether the zero's two bytes
    // are included. Example: "abc" gives 8 bytes with the zero and 6 without.
    const BYTE *bytes = reinterpret_cast<const BYTE *>(data.c_str());
    return {name, REG_SZ, std::vector<BYTE>(bytes, bytes + (data.size() + (withZero ? 1 : 0)) * sizeof(wchar_t))};
}

Value number(const wchar_t *name)
{
    // A REG_DWORD of 1 in little-endian byte order, used as a value that is not text.
    return {name, REG_DWORD, {1, 0, 0, 0}};
}

struct Fixture {
    const char *label;
    bool createKey;
    std::vector<Value> values;
    win32::ConnectionLookup expected;
    std::wstring name;
};

void connectionNames()
{
    using L = win32::ConnectionLookup;
    // Nine characters: the explicit length keeps the embedded zeros and the trailing junk that a
    // C-string constructor would cut off. readConnectionName must stop at the first zero and
    // return "abc".
    const std::wstring padded(L"abc\0\0junk", 9);
    const Fixture fixtures[] = {
        {"plain", true, {text(L"Name", L"Ethernet 2")}, L::Found, L"Ethernet 2"},
        {"no terminating zero", true, {text(L"Name", L"OrvTap", false)}, L::Found, L"OrvTap"},
        {"ends at the first zero", true, {text(L"Name", padded, false)}, L::Found, L"abc"},
        {"non-ASCII", true, {text(L"Name", L"Подключение 以太网 2")}, L::Found, L"Подключение 以太网 2"},
        {"lower-case name", true, {text(L"name", L"Orv TAP")}, L::Found, L"Orv TAP"},
        {"among other values", true,
         {text(L"PnpInstanceID", L"ROOT\\NET\\0000"), number(L"MediaSubType"), text(L"Name", L"Orv TAP")}, L::Found,
         L"Orv TAP"},
        {"empty", true, {text(L"Name", L"")}, L::Found, L""},
        {"no Name value", true, {text(L"PnpInstanceID", L"ROOT\\NET\\0000")}, L::NoName, L""},
        {"Name not text", true, {number(L"Name")}, L::NoName, L""},
        {"missing key", false, {}, L::KeyNotOpened, L""},
    };
    int index = 0;
    for (const Fixture &f : fixtures) {
        // index 0 to 9 fills the last digit, so no two fixtures share a key.
        const std::wstring tap = L"{0RV7E57-0000-0000-0000-00000000000" + std::to_wstring(index++) + L"}";
        const std::wstring keyPath = win32::adapterConnectionKey(tap);
        // Removes any leftover key first; the "missing key" row depends on this.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, keyPath.c_str());
        if (f.createKey) {
            HKEY key = nullptr;
            EXPECT_ROW(f.label, RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                nullptr, &key, nullptr)
                                    == ERROR_SUCCESS);
            for (const Value &v : f.values)
                RegSetValueExW(key, v.name, 0, v.type, v.data.data(), DWORD(v.data.size()));
            RegCloseKey(key);
        }
        // Seeded so the test can see that a failed lookup leaves the output untouched.
        std::wstring name = L"unchanged";
        const win32::ConnectionLookup result = win32::readConnectionName(tap, &name);
        EXPECT_ROW(f.label, result == f.expected);
        if (f.expected == L::Found)
            EXPECT_ROW(f.label + (": got " + check::narrow(name)), name == f.name);
        else
            EXPECT_ROW(f.label, name == L"unchanged");
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, keyPath.c_str());
    }
}

void connectionKeyPath()
{
    EXPECT(win32::adapterConnectionKey(L"{ABC}")
           == L"SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\{ABC}\\Connection");
}

check::Register r1("registry", "adapter connection names", connectionNames);
check::Register r2("registry", "connection key path", connectionKeyPath);

} // namespace
