// The folders Komponenty is never installed into, and why. Each would let a pupil without
// administrator rights get a program of theirs started by a teacher (from the Start menu) or by an
// administrator (an uninstall), or would let the installation damage Windows: Windows' own folders,
// a folder reached through a link, a folder whose place above it others may change, a folder that
// already holds someone else's files.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Accounts.h"

enum class Refusal {
    None,
    DriveFolder,  // a drive's or a share's own folder: everything on it would inherit its list
    SystemFolder, // one of Windows' known folders, or a folder that holds one
    Link,         // a junction or a symbolic link: the folder, or a folder above it
    OpenToOthers, // a folder above it that others may delete, rename, take over or give new rights,
                  // or in which they may delete or rename folders
    NotEmpty,     // it holds something, and is not the earlier installation
    LinkInside,   // the earlier installation holds a link, or a file that has other names elsewhere
    NotAFolder,   // a file
    InSystemFolder,  // inside one of Windows' own folders: the system's, the Store's apps', the profiles'
    UnresolvedDrive, // on a drive letter mapped onto a place the system cannot tell
};

// What became of a folder: a refusal and the folder it names, or a system error (ERROR_SUCCESS when
// the folder was secured).
struct FolderVerdict {
    Refusal refusal = Refusal::None;
    std::wstring folder;
    DWORD error = ERROR_SUCCESS;
};

// The helper's exit code: 0, a refusal as an application-defined code (bit 29), or the system's error.
inline constexpr DWORD RefusalCodes = 0x20000000;
DWORD ExitCode(const FolderVerdict& verdict);

// What the teacher or administrator is told, in Czech: the folder, what is wrong, what to do.
std::wstring CzechMessage(const FolderVerdict& verdict);

// Windows' known folders on this computer (the system's, Program Files', ProgramData, the Start menu's,
// and Windows' own folders below), as full paths. A folder equal to one of them, or above one, is refused.
std::vector<std::wstring> SystemFolders();

// The folders that are Windows' own to their last file: the system's (with System32, SysWOW64 and WinSxS
// in it), the Store's apps' (Program Files\WindowsApps), the profiles' folder, the public profile and
// every profile the system lists. A folder inside one of them is refused too.
std::vector<std::wstring> WindowsOwnFolders();

// Whether someone other than Administrators, SYSTEM, TrustedInstaller, CREATOR OWNER or the
// installing account owns the folder or may delete it, rename it, change its list or take it over
// (an allowing entry with delete, write-DAC, write-owner or all rights, or no list at all).
bool OthersMayReplace(PSECURITY_DESCRIPTOR folder, PSID installingAccount);

// Whether someone other than those may delete or rename what is in the folder (delete-child).
bool OthersMayDeleteChildren(PSECURITY_DESCRIPTOR folder, PSID installingAccount);
