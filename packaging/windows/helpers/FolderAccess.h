// Who may do what in the folder Komponenty is installed into, wherever an administrator puts it: the
// access list of Program Files. A folder made under C:\ (or anywhere else an administrator chooses)
// would otherwise inherit that place's list, which often lets every signed-in user change what is in
// it: a pupil could replace the program or a library that a teacher, or the next upgrade, then runs.
// The same holds for every folder above it that a pupil could rename away and put one of their own
// in its place, and for anything already in the folder that a pupil owns: so those are refused,
// made with the list from the start, or made right whole (FolderRefusals.h).
//
// The rule names the accounts by well-known SID, never by name: a Czech Windows calls the groups
// "Administrátoři" and "Uživatelé".
#pragma once

#include <windows.h>

#include <aclapi.h>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FolderRefusals.h"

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

using LocalAcl = std::unique_ptr<ACL, LocalFreed>;

// How an entry of the rule comes to a folder: set on the installed folder itself (inherited by all
// in it), or inherited by a folder or a file inside it.
enum class EntriesAre { Own, InheritedByFolder, InheritedByFile };

// The access list built from the rule, or null with GetLastError() telling why.
LocalAcl InstalledFolderAcl(std::span<const FolderAccessEntry> rule = InstalledFolderAccess,
                            EntriesAre entries = EntriesAre::Own);

// Gives the folder the owner and the list above, after refusing whatever FolderRefusals.h names:
// - every folder above it that is missing is made with the same owner and list from the start;
// - it must be empty or missing, or one of the earlier installations given, whose contents then get
//   the same owner and, in place of their own entries, the folder's inherited list;
// - the folder and those above it are opened without following a link and held open (so neither
//   renamed nor replaced) until it is done.
// A refusal changes nothing; on a failure, the folders it made are removed again. With Change::Nothing
// it only refuses or not, before anything would be changed.
enum class Change { All, Nothing };
FolderVerdict SecureInstalledFolder(const wchar_t* folder, std::span<const std::wstring> earlierInstallations = {},
                                    Change change = Change::All);
