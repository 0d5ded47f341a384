#pragma once

#include <string>
#include <vector>

namespace win32 {

// Where an installation that runs with administrator rights may go on Windows: a folder
// on an existing drive, named so that every program reaches the same folder, outside the
// Windows folder, ProgramData itself and every profile folder, and one that no account
// but the administrators, the system and the installing account can change, nor any
// folder above it.
struct FolderRefusal {
    enum Kind {
        None,
        NotOnDrive,      // relative, drive-relative ("C:x"), a network or device path
        BadName,         // a reserved device name, a trailing dot or space, a character files cannot carry
        NoDrive,         // the drive does not exist
        SystemFolder,    // the Windows folder or inside it, a drive's root, ProgramData or Program Files themselves
        ProfileFolder,   // a profile folder, inside one, or holding one
        Link,            // a junction or symbolic link on the way
        UntrustedOwner,  // owned by another account
        WritableByOthers,
        Unreadable,      // its security could not be read
    };
    Kind kind = None;
    std::wstring folder;   // the folder concerned, with backslashes
    std::wstring detail;   // the account, the reserved name, the system folder
    unsigned long error = 0;
};

// The whole rule for `path` (as typed, either separator).
FolderRefusal checkInstallFolder(const std::wstring &path);

// One line in English naming the folder and why; empty for None.
std::wstring describe(const FolderRefusal &refusal);

// The name rules alone, on the path as typed.
FolderRefusal checkName(const std::wstring &path);
// "CON", "nul.txt", "COM1 .log": a device name whatever the extension.
bool isReservedName(const std::wstring &component);

// GetFullPathNameW with backslashes and no trailing separator but a root's; empty on failure.
std::wstring fullPath(const std::wstring &path);
// Whether `inner` is `outer` or lies inside it, letter case ignored.
bool sameFolder(const std::wstring &a, const std::wstring &b);
bool within(const std::wstring &inner, const std::wstring &outer);

std::wstring windowsFolder();
// The profile folders the system lists (every account's, Public, Default), full paths.
std::vector<std::wstring> profileFolders();
// The folder they are made in ("C:\Users").
std::wstring profilesFolder();
// The folder of the current account's temporary files, no trailing separator.
std::wstring tempFolder();

// Judges one folder's security descriptor (owner and DACL). `self` is the installing
// account's SID (may be null). `driveRoot`: the system's default lets every user create
// new folders in a drive's root (not change or remove others'), which is tolerated there.
FolderRefusal judgeSecurity(void *securityDescriptor, void *self, bool driveRoot);

// "DOMAIN\name" of a SID, or its S-1-... form when it has no name.
std::wstring accountName(void *sid);

} // namespace win32
