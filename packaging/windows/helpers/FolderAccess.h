// Who may do what in the folder Komponenty is installed into, wherever an administrator puts it: the
// access list of Program Files. A folder made under C:\ (or anywhere else an administrator chooses)
// would otherwise inherit that place's list, which often lets every signed-in user change what is in
// it: a pupil could replace the program or a library that a teacher, or the next upgrade, then runs.
//
// The rule names the accounts by well-known SID, never by name: a Czech Windows calls the groups
// "Administrátoři" and "Uživatelé".
#pragma once

#include <windows.h>

#include <aclapi.h>
#include <memory>
#include <span>

struct FolderAccessEntry {
    WELL_KNOWN_SID_TYPE account;
    DWORD rights;
};

// Owner, then the only entries of the folder's list; inherited by everything in the folder, and
// nothing inherited from above it.
inline constexpr WELL_KNOWN_SID_TYPE InstalledFolderOwner = WinBuiltinAdministratorsSid;
inline constexpr FolderAccessEntry InstalledFolderAccess[] = {
    {WinBuiltinAdministratorsSid, FILE_ALL_ACCESS},
    {WinLocalSystemSid, FILE_ALL_ACCESS},
    {WinBuiltinUsersSid, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE},
};

struct LocalFree_ {
    void operator()(void* memory) const { LocalFree(memory); }
};
using LocalAcl = std::unique_ptr<ACL, LocalFree_>;

// The folder's access list built from the rule, or null with GetLastError() telling why.
LocalAcl InstalledFolderAcl(std::span<const FolderAccessEntry> rule = InstalledFolderAccess);

// Makes the folder (and those above it) if missing, then gives it the owner and the list above; what
// is already in it inherits the list. Returns ERROR_SUCCESS or the system's error code; a drive's own
// folder (C:\) is refused with ERROR_BAD_PATHNAME. On failure, the folders it made are removed again.
DWORD SecureInstalledFolder(const wchar_t* folder);
