/*
 * Decides whether a typed path may become an install folder, and explains a refusal.
 * checkInstallFolder runs three stages in order and stops at the first refusal. checkName looks at
 * the text alone. checkLocation compares the full path with drive roots, the Windows folder,
 * system folders and profile folders. checkSecurity walks each existing folder from the drive root
 * down, refusing links and folders whose owner or access list lets an account outside
 * trustedAccount change them. A FolderRefusal carries the kind, folder and detail that describe
 * turns into text; the path helpers compare ignoring case, on backslashed full paths without a
 * trailing backslash.
 */
#include "FolderRule.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>

namespace win32 {

namespace {

const wchar_t kProfileList[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
// Parsed once into a SID by trustedAccount.
const wchar_t kTrustedInstaller[] = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// Rights that change a folder or what it holds: create, delete or replace entries, or
// take over its access list.
const ACCESS_MASK kChangeRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | DELETE | WRITE_DAC
    | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

std::wstring backslashed(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

bool isDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::wstring upper(std::wstring text)
{
    // Empty text is returned as is, since an empty string has no character to uppercase.
    if (!text.empty())
        CharUpperBuffW(&text[0], DWORD(text.size()));
    return text;
}

FolderRefusal refusal(FolderRefusal::Kind kind, const std::wstring &folder, const std::wstring &detail = {},
                      unsigned long error = 0)
{
    FolderRefusal r;
    r.kind = kind;
    r.folder = folder;
    r.detail = detail;
    r.error = error;
    return r;
}

// Lets unique_ptr free memory handed out by LocalAlloc, such as the SID from
// ConvertStringSidToSidW.
struct LocalFreer {
    void operator()(void *p) const { LocalFree(p); }
};
using SidHolder = std::unique_ptr<void, LocalFreer>;

SidHolder sidFromString(const wchar_t *text)
{
    PSID sid = nullptr;
    // On failure sid stays null and the holder is empty, which trustedAccount checks before
    // comparing.
    ConvertStringSidToSidW(text, &sid);
    return SidHolder(sid);
}

bool trustedAccount(PSID sid, PSID self)
{
    // Converted on the first call and kept for the rest of the process.
    static const SidHolder trustedInstaller = sidFromString(kTrustedInstaller);
    // Trusted owners and writers: built-in Administrators, LocalSystem, the kTrustedInstaller
    // account, and the caller's own user when self is given.
    return IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinLocalSystemSid)
        || (trustedInstaller && EqualSid(sid, trustedInstaller.get())) || (self && EqualSid(sid, self));
}

std::wstring knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::wstring result;
    // Passed through fullPath so it compares like the user's path; the buffer is freed on both
    // outcomes.
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        result = fullPath(path);
    CoTaskMemFree(path);
    return result;
}

std::wstring registryText(HKEY key, const wchar_t *subKey, const wchar_t *name)
{
    DWORD size = 0;
    // Expandable texts come back expanded, as plain texts.
    const DWORD types = RRF_RT_REG_SZ;
    // The first call asks only for the size in bytes, terminator included; less than one character
    // means there is no text.
    if (RegGetValueW(key, subKey, name, types, nullptr, nullptr, &size) != ERROR_SUCCESS || size < sizeof(wchar_t))
        return std::wstring();
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(key, subKey, name, types, nullptr, &text[0], &size) != ERROR_SUCCESS)
        return std::wstring();
    // The size may count the terminator and spare room, so the text is cut at its first zero.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// The token's user, for the lifetime of the process.
PSID currentUser()
{
    // Token user data has variable length, so it is read into a byte buffer: the first call gets
    // the size, the second fills it; on failure the buffer stays empty and null is returned.
    static std::unique_ptr<char[]> buffer = [] {
        std::unique_ptr<char[]> data;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return data;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        // One byte when the size is zero avoids an empty allocation; it is dropped right after.
        data.reset(new char[size ? size : 1]);
        if (!size || !GetTokenInformation(token, TokenUser, data.get(), size, &size))
            data.reset();
        CloseHandle(token);
        return data;
    }();
    return buffer ? reinterpret_cast<TOKEN_USER *>(buffer.get())->User.Sid : nullptr;
}

FolderRefusal checkLocation(const std::wstring &full)
{
    // The first three characters are the drive root, e.g. "D:\" of "D:\Apps\Tool".
    const std::wstring root = full.substr(0, 3);
    const UINT type = GetDriveTypeW(root.c_str());
    if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN)
        return refusal(FolderRefusal::NoDrive, full, full.substr(0, 2));
    // fullPath cuts trailing backslashes, so only a root such as "D:\" is three characters or
    // shorter.
    if (full.size() <= 3)
        return refusal(FolderRefusal::SystemFolder, full, L"the root of a drive");
    const std::wstring windows = windowsFolder();
    // The Windows folder and everything below it are refused; the program folders below are
    // refused only as themselves, so a subfolder of one passes this step.
    if (!windows.empty() && within(full, windows))
        return refusal(FolderRefusal::SystemFolder, full, L"inside the Windows folder " + windows);
    for (REFKNOWNFOLDERID id : {FOLDERID_ProgramData, FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        const std::wstring folder = knownFolder(id);
        if (!folder.empty() && sameFolder(full, folder))
            return refusal(FolderRefusal::SystemFolder, full, L"a folder of the system's own");
    }
    std::vector<std::wstring> profiles = profileFolders();
    // The folder all profiles are made in counts whole: a name in it may be a profile tomorrow.
    profiles.push_back(profilesFolder());
    // Both directions are refused: a folder inside a profile, and one holding a profile, e.g.
    // "C:\Users" holds "C:\Users\Public".
    for (const std::wstring &profile : profiles) {
        if (profile.empty())
            continue;
        if (within(full, profile))
            return refusal(FolderRefusal::ProfileFolder, full, L"inside the profile folder " + profile);
        if (within(profile, full))
            return refusal(FolderRefusal::ProfileFolder, full, L"holding the profile folder " + profile);
    }
    return FolderRefusal();
}

// Every folder from the drive's root down to `full`, as far as they exist.
FolderRefusal checkSecurity(const std::wstring &full)
{
    // Example: "D:\A\B" gives "D:\", "D:\A", "D:\A\B"; the last substr with npos takes the whole
    // path.
    std::vector<std::wstring> levels{full.substr(0, 3)};
    for (size_t slash = full.find(L'\\', 3); ; slash = full.find(L'\\', slash + 1)) {
        levels.push_back(full.substr(0, slash));
        if (slash == std::wstring::npos)
            break;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::wstring &level = levels[i];
        const DWORD attributes = GetFileAttributesW(level.c_str());
        // The first missing level ends the walk, since folders below it cannot exist either.
        if (attributes == INVALID_FILE_ATTRIBUTES)
            break;
        // A junction or symbolic link at any level is refused before its rights are read.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return refusal(FolderRefusal::Link, level);
        PSECURITY_DESCRIPTOR sd = nullptr;
        const DWORD error = GetNamedSecurityInfoW(level.c_str(), SE_FILE_OBJECT,
                                                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                                                  nullptr, nullptr, nullptr, &sd);
        if (error != ERROR_SUCCESS)
            return refusal(FolderRefusal::Unreadable, level, {}, error);
        // Only the drive root gets driveRoot true, which lets other accounts' right to add
        // subfolders pass there.
        FolderRefusal judged = judgeSecurity(sd, currentUser(), i == 0);
        LocalFree(sd);
        // judgeSecurity leaves the folder empty, so the level is filled in here.
        if (judged.kind != FolderRefusal::None) {
            judged.folder = level;
            return judged;
        }
    }
    return FolderRefusal();
}

} // namespace

bool isReservedName(const std::wstring &component)
{
    // Example: "com1 .txt" gives base "com1 ", then "COM1", which is reserved; whatever follows
    // the first dot and any trailing spaces are ignored.
    std::wstring base = component.substr(0, component.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    base = upper(base);
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" || base == L"CONOUT$")
        return true;
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
        const wchar_t n = base[3];
        // Superscript one, two and three count as port digits too.
        return (n >= L'1' && n <= L'9') || n == L'\u00b9' || n == L'\u00b2' || n == L'\u00b3';
    }
    return false;
}

FolderRefusal checkName(const std::wstring &typed)
{
    const std::wstring path = backslashed(typed);
    // Only paths like "C:\..." pass; relative paths, UNC paths and "C:" without a backslash are
    // NotOnDrive.
    if (path.size() < 3 || !isDriveLetter(path[0]) || path[1] != L':' || path[2] != L'\\')
        return refusal(FolderRefusal::NotOnDrive, path);
    // from may equal path.size() after a trailing backslash, giving one empty name that is
    // skipped; "." and ".." are left for fullPath to resolve.
    for (size_t from = 3; from <= path.size();) {
        size_t end = path.find(L'\\', from);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring name = path.substr(from, end - from);
        from = end + 1;
        if (name.empty() || name == L"." || name == L"..")
            continue;
        for (wchar_t c : name) {
            // c < 32 catches control characters.
            if (c < 32 || std::wstring(L"<>:\"|?*").find(c) != std::wstring::npos)
                return refusal(FolderRefusal::BadName, path,
                               L"a name with a character Windows does not allow (\"" + name + L"\")");
        }
        if (name.back() == L'.' || name.back() == L' ')
            return refusal(FolderRefusal::BadName, path, L"a name that ends in a dot or space (\"" + name + L"\")");
        if (isReservedName(name))
            return refusal(FolderRefusal::BadName, path, L"a device name Windows reserves (\"" + name + L"\")");
    }
    return FolderRefusal();
}

FolderRefusal checkInstallFolder(const std::wstring &path)
{
    const FolderRefusal named = checkName(path);
    if (named.kind != FolderRefusal::None)
        return named;
    // The name check ran on the typed text; the later checks need the resolved path, where ".." is
    // gone.
    const std::wstring full = fullPath(path);
    // A failed resolution gives empty text, which is NotOnDrive like any result without a drive
    // letter.
    if (full.size() < 3 || full[1] != L':')
        return refusal(FolderRefusal::NotOnDrive, backslashed(path));
    const FolderRefusal located = checkLocation(full);
    if (located.kind != FolderRefusal::None)
        return located;
    return checkSecurity(full);
}

std::wstring describe(const FolderRefusal &r)
{
    switch (r.kind) {
    case FolderRefusal::None:
        return std::wstring();
    case FolderRefusal::NotOnDrive:
        return r.folder + L", which is not a full path on a drive (like C:\\Program Files\\OrvVPN)";
    case FolderRefusal::NoDrive:
        return r.folder + L", on the drive " + r.detail + L", which does not exist";
    case FolderRefusal::BadName:
    case FolderRefusal::SystemFolder:
    case FolderRefusal::ProfileFolder:
        return r.folder + L", " + r.detail;
    case FolderRefusal::Link:
        return r.folder + L" is a junction or symbolic link";
    case FolderRefusal::UntrustedOwner:
        return r.folder + L" is owned by " + r.detail;
    case FolderRefusal::WritableByOthers:
        return r.folder + L" can be changed by " + r.detail;
    case FolderRefusal::Unreadable:
        // error is the code returned while reading the rights.
        return L"the access rights of " + r.folder + L" cannot be read (error " + std::to_wstring(r.error) + L")";
    }
    return std::wstring();
}

std::wstring fullPath(const std::wstring &path)
{
    // The first call returns the size including the terminator, the second the length without it,
    // so length >= size means the result did not fit.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::wstring();
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return std::wstring();
    full.resize(length);
    full = backslashed(full);
    // Trailing backslashes are cut except a root's own, so "C:\A\" and "C:\A" compare equal while
    // "C:\" stays.
    while (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    return full;
}

bool sameFolder(const std::wstring &a, const std::wstring &b)
{
    // Ordinal and ignoring case, with no normalizing, so both sides should come from fullPath.
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

bool within(const std::wstring &inner, const std::wstring &outer)
{
    if (sameFolder(inner, outer))
        return true;
    // The added backslash keeps "C:\AppsX" from counting as within "C:\Apps"; "C:\" already ends
    // in one.
    const std::wstring prefix = outer.empty() || outer.back() == L'\\' ? outer : outer + L'\\';
    return inner.size() > prefix.size() && sameFolder(inner.substr(0, prefix.size()), prefix);
}

std::wstring windowsFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size that would be needed, treated like failure.
    return length == 0 || length >= MAX_PATH ? std::wstring() : fullPath(std::wstring(folder, length));
}

std::vector<std::wstring> profileFolders()
{
    const wchar_t *const list = kProfileList;
    std::vector<std::wstring> folders;
    const auto add = [&folders](const std::wstring &path) {
        const std::wstring full = path.empty() ? path : fullPath(path);
        // Each folder is added once, compared ignoring case; empty or unresolvable paths are
        // dropped.
        if (!full.empty() && std::none_of(folders.begin(), folders.end(),
                                          [&full](const std::wstring &f) { return sameFolder(f, full); }))
            folders.push_back(full);
    };
    // Public and Default are read straight from the list key; the per-account folders come from
    // its subkeys below.
    for (const wchar_t *name : {L"Public", L"Default"})
        add(registryText(HKEY_LOCAL_MACHINE, list, name));
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, list, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        wchar_t sid[256];
        for (DWORD i = 0;; ++i) {
            // length is in-out, so it is reset each pass; any failing call, including a name too
            // long for the buffer, ends the walk.
            DWORD length = 256;
            if (RegEnumKeyExW(key, i, sid, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            add(registryText(key, sid, L"ProfileImagePath"));
        }
        RegCloseKey(key);
    }
    return folders;
}

std::wstring profilesFolder()
{
    const std::wstring folder = registryText(HKEY_LOCAL_MACHINE, kProfileList, L"ProfilesDirectory");
    return folder.empty() ? folder : fullPath(folder);
}

std::wstring tempFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // The temp path ends in a backslash, which fullPath removes.
    return length == 0 || length > MAX_PATH ? std::wstring() : fullPath(std::wstring(folder, length));
}

FolderRefusal judgeSecurity(void *securityDescriptor, void *self, bool driveRoot)
{
    const PSECURITY_DESCRIPTOR sd = securityDescriptor;
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    // A descriptor without an owner counts as untrusted.
    if (!GetSecurityDescriptorOwner(sd, &owner, &defaulted) || !owner)
        return refusal(FolderRefusal::UntrustedOwner, {}, L"no account");
    if (!trustedAccount(owner, self))
        return refusal(FolderRefusal::UntrustedOwner, {}, accountName(owner));
    BOOL present = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted))
        return refusal(FolderRefusal::Unreadable, {}, {}, GetLastError());
    // No access list at all lets everyone do everything.
    if (!present || !dacl)
        return refusal(FolderRefusal::WritableByOthers, {}, L"everyone (the folder has no access list)");
    ACL_SIZE_INFORMATION info{};
    GetAclInformation(dacl, &info, sizeof(info), AclSizeInformation);
    for (DWORD i = 0; i < info.AceCount; ++i) {
        ACE_HEADER *header = nullptr;
        // Only allow entries that apply to this folder itself count: other entry types and
        // inherit-only entries are skipped.
        if (!GetAce(dacl, i, reinterpret_cast<void **>(&header)) || header->AceType != ACCESS_ALLOWED_ACE_TYPE
            || (header->AceFlags & INHERIT_ONLY_ACE))
            continue;
        const auto *ace = reinterpret_cast<ACCESS_ALLOWED_ACE *>(header);
        const PSID sid = const_cast<DWORD *>(&ace->SidStart);
        // The creator placeholders only ever reach new entries, through inheritance.
        if (trustedAccount(sid, self) || IsWellKnownSid(sid, WinCreatorOwnerSid) || IsWellKnownSid(sid, WinCreatorGroupSid))
            continue;
        // Example: a Users entry with only FILE_ADD_SUBDIRECTORY is refused on "C:\Apps" but
        // passes on a drive root, where that bit is cleared.
        ACCESS_MASK rights = ace->Mask & kChangeRights;
        if (driveRoot)
            rights &= ~ACCESS_MASK(FILE_ADD_SUBDIRECTORY);
        if (rights)
            return refusal(FolderRefusal::WritableByOthers, {}, accountName(sid));
    }
    return FolderRefusal();
}

std::wstring accountName(void *sid)
{
    wchar_t name[256], domain[256];
    DWORD nameLength = 256, domainLength = 256;
    SID_NAME_USE use;
    // A known account shows as domain\name; one that cannot be looked up shows as its SID string,
    // or a fixed text if even that fails.
    if (LookupAccountSidW(nullptr, sid, name, &nameLength, domain, &domainLength, &use))
        return domainLength ? std::wstring(domain) + L"\\" + name : std::wstring(name);
    LPWSTR text = nullptr;
    std::wstring result = L"an unknown account";
    if (ConvertSidToStringSidW(sid, &text))
        result = text;
    LocalFree(text);
    return result;
}

} // namespace win32
