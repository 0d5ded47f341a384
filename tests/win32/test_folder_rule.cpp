/*
 * Exercises the install-folder rule through its parts: checkInstallFolder on typed paths,
 * judgeSecurity on owner and access lists built from SDDL text, and the path helpers
 * profileFolders, sameFolder, within and fullPath. Each case is a table row whose expected refusal
 * kind is compared with the result. describe must give text exactly when a refusal is made. The
 * three groups are registered with check::Register under "folders".
 */
#include "Check.h"
#include "FolderRule.h"

#include <windows.h>
#include <sddl.h>

namespace {

using Kind = win32::FolderRefusal::Kind;

// The rule on paths as a user could type them; nothing here needs the folders to exist.
void paths()
{
    // Accepted rows include mixed case, forward slashes, non-ASCII names and names that only begin
    // like reserved device names. Refused rows cover paths with no drive letter; reserved names
    // with or without an extension; trailing dots or spaces, even in a middle component as "AUX ";
    // and forbidden characters. Q: is expected to be missing on the machine running the tests. The
    // rest are system and profile folders.
    static const struct {
        const wchar_t *path;
        Kind kind;
    } rows[] = {
        {L"C:\\Program Files\\OrvVPN", Kind::None},
        {L"C:\\Program Files (x86)\\Orv VPN", Kind::None},
        {L"c:/program files/Орв VPN", Kind::None},
        {L"C:\\Program Files\\奥维", Kind::None},
        {L"C:\\Program Files\\CONSOLE", Kind::None},
        {L"C:\\ProgramData\\OrvVPN", Kind::None},
        {L"C:OrvVPN", Kind::NotOnDrive},
        {L"OrvVPN", Kind::NotOnDrive},
        {L"\\OrvVPN", Kind::NotOnDrive},
        {L"\\\\server\\share\\OrvVPN", Kind::NotOnDrive},
        {L"C:\\OrvVPN\\CON", Kind::BadName},
        {L"C:\\nul.txt", Kind::BadName},
        {L"C:\\Program Files\\com1.log", Kind::BadName},
        {L"C:\\Program Files\\LPT9", Kind::BadName},
        {L"C:\\Program Files\\AUX \\OrvVPN", Kind::BadName},
        {L"C:\\Program Files\\OrvVPN.", Kind::BadName},
        {L"C:\\Program Files\\OrvVPN ", Kind::BadName},
        {L"C:\\Program Files\\a?b", Kind::BadName},
        {L"C:\\Program Files\\a:stream", Kind::BadName},
        {L"Q:\\OrvVPN", Kind::NoDrive},
        {L"C:\\", Kind::SystemFolder},
        {L"C:\\windows", Kind::SystemFolder},
        {L"C:\\Windows\\OrvVPN", Kind::SystemFolder},
        {L"C:\\WINDOWS\\System32\\OrvVPN", Kind::SystemFolder},
        {L"C:\\ProgramData", Kind::SystemFolder},
        {L"C:\\Program Files", Kind::SystemFolder},
        {L"C:\\users", Kind::ProfileFolder},
        {L"C:\\users\\Public\\OrvVPN", Kind::ProfileFolder},
        {L"C:\\USERS\\PUBLIC\\OrvVPN", Kind::ProfileFolder},
    };
    // Each row checks two things: the refusal kind, and that describe returns empty text exactly
    // for Kind::None. The path and its description go into the failure label, so a wrong row names
    // itself.
    for (const auto &row : rows) {
        const win32::FolderRefusal r = win32::checkInstallFolder(row.path);
        EXPECT_ROW(check::narrow(row.path) + " -> " + check::narrow(win32::describe(r)), r.kind == row.kind);
        EXPECT_ROW(check::narrow(row.path), (r.kind == Kind::None) == win32::describe(r).empty());
    }
    // The folder is named as the system names it, with backslashes.
    const win32::FolderRefusal inWindows = win32::checkInstallFolder(L"c:/windows/OrvVPN");
    // find(...) == 0 demands that the description begin with the folder, keeping the input's case
    // (c:, windows) while forward slashes become backslashes.
    EXPECT(win32::describe(inWindows).find(L"c:\\windows\\OrvVPN") == 0);
    // The offending component appears in double quotes somewhere in the description.
    EXPECT(win32::describe(win32::checkInstallFolder(L"C:\\nul.txt")).find(L"\"nul.txt\"") != std::wstring::npos);
}

// Returns null when the SDDL does not parse. The caller owns a non-null result and frees it with
// LocalFree.
PSECURITY_DESCRIPTOR descriptor(const wchar_t *sddl)
{
    PSECURITY_DESCRIPTOR sd = nullptr;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr);
    return sd;
}

// The owner and access list of one folder, as the system could report them.
void securityDescriptors()
{
    // The SID passed to judgeSecurity as the current user. Rows that make it the owner or grant it
    // full access are accepted, so the user's own rights never count against the folder.
    const wchar_t *const self = L"S-1-5-21-1-2-3-1001";
    // Accepted lists include the system, administrators, a service SID, the user itself, an empty
    // list, inherit-only grants and creator owner. Refused rows let another account write or have
    // an untrusted owner. The same grant to AU passes with driveRoot set and fails without it,
    // while a grant to WD fails even on a root.
    static const struct {
        const wchar_t *sddl;
        bool driveRoot;
        Kind kind;
        const wchar_t *account; // part of the account named
    } rows[] = {
        {L"O:BAD:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)(A;OICIIO;GA;;;CO)", false, Kind::None, nullptr},
        {L"O:SYD:(A;OICI;FA;;;SY)", false, Kind::None, nullptr},
        {L"O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464D:(A;;FA;;;BA)", false, Kind::None, nullptr},
        {L"O:S-1-5-21-1-2-3-1001D:(A;;FA;;;S-1-5-21-1-2-3-1001)", false, Kind::None, nullptr},
        {L"O:BAD:", false, Kind::None, nullptr},
        {L"O:BAD:(A;OICIIO;0x1301bf;;;AU)(A;;0x1200a9;;;AU)", false, Kind::None, nullptr},
        {L"O:BAD:(A;;FA;;;CO)", false, Kind::None, nullptr},
        {L"O:SYD:(A;;0x100004;;;AU)", true, Kind::None, nullptr},
        {L"O:SYD:(A;;0x100004;;;AU)", false, Kind::WritableByOthers, L"S-1-5-11"},
        {L"O:BAD:(A;OICI;0x1301bf;;;BU)", false, Kind::WritableByOthers, L"S-1-5-32-545"},
        {L"O:BAD:(A;;0x2;;;IU)", false, Kind::WritableByOthers, L"S-1-5-4"},
        {L"O:BAD:(A;;0x40;;;WD)", true, Kind::WritableByOthers, L"S-1-1-0"},
        {L"O:BAD:(A;;WD;;;WD)", false, Kind::WritableByOthers, L"S-1-1-0"},
        {L"O:BAD:(A;;GW;;;S-1-5-21-1-2-3-1002)", false, Kind::WritableByOthers, L"S-1-5-21-1-2-3-1002"},
        {L"O:BUD:(A;;FA;;;BA)", false, Kind::UntrustedOwner, L"S-1-5-32-545"},
        {L"O:S-1-5-21-1-2-3-1002D:(A;;FA;;;BA)", false, Kind::UntrustedOwner, L"S-1-5-21-1-2-3-1002"},
    };
    PSID selfSid = nullptr;
    ConvertStringSidToSidW(self, &selfSid);
    for (const auto &row : rows) {
        PSECURITY_DESCRIPTOR sd = descriptor(row.sddl);
        const std::string label = check::narrow(row.sddl);
        // A row whose SDDL does not parse is itself a failure and is skipped rather than passed on
        // as null.
        EXPECT_ROW(label, sd != nullptr);
        if (!sd)
            continue;
        const win32::FolderRefusal r = win32::judgeSecurity(sd, selfSid, row.driveRoot);
        EXPECT_ROW(label, r.kind == row.kind);
        if (row.account) {
            // Named by the system's account name where it has one, else by the SID.
            PSID expected = nullptr;
            ConvertStringSidToSidW(row.account, &expected);
            // Comparing with accountName of the expected SID, rather than a fixed string, keeps
            // the check valid whether or not the SID has a name on this machine.
            EXPECT_ROW(label + " names " + check::narrow(r.detail), r.detail == win32::accountName(expected));
            LocalFree(expected);
        }
        LocalFree(sd);
    }

    // No access list at all: everyone may do everything.
    SECURITY_DESCRIPTOR open;
    // Built in place on the stack, so only selfSid, not this descriptor, is freed with LocalFree.
    InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorOwner(&open, selfSid, FALSE);
    // A present but null DACL grants everything. This differs from the "O:BAD:" row above, whose
    // empty DACL grants nothing and is accepted.
    SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);
    EXPECT(win32::judgeSecurity(&open, selfSid, false).kind == Kind::WritableByOthers);
    LocalFree(selfSid);
}

void profiles()
{
    bool publicListed = false;
    for (const std::wstring &folder : win32::profileFolders())
        publicListed = publicListed || win32::sameFolder(folder, L"C:\\users\\Public");
    EXPECT(publicListed);
    EXPECT(win32::within(L"C:\\Users\\Public\\x", L"c:\\users") && !win32::within(L"C:\\UsersX", L"C:\\Users"));
    EXPECT(win32::within(L"C:\\a", L"C:\\") && win32::fullPath(L"C:/a/b/../c/") == L"C:\\a\\c");
}

// Each Register object is a namespace-scope global, so the three groups are registered without
// being called from anywhere else.
check::Register r1("folders", "install folder paths", paths);
check::Register r2("folders", "owner and access list", securityDescriptors);
check::Register r3("folders", "profile folders and path comparison", profiles);

} // namespace
