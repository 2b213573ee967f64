// One name for a folder, however an administrator wrote it: C:\Windows\..\Komponenty, \\?\C:\Komponenty,
// C:\PROGRA~1\Komponenty. and W:\Komponenty with W: mapped onto a folder each name a folder that can also
// be written plainly, and every rule of the installation (FolderRefusals.h) is asked of that plain name,
// which is also the one the installation is recorded under.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "FolderRefusals.h"

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

bool IsSeparator(wchar_t letter);
// Equal as Windows compares names: without regard to case.
bool SamePath(const std::wstring& a, const std::wstring& b);
// Whether `above` is the path itself or a folder above it.
bool SameOrAbove(const std::wstring& above, const std::wstring& path);

// The drive's or share's own folder, as the path writes it: C:\ or \\server\share\ (empty if neither).
std::wstring RootOf(const std::wstring& path);

// Opens what the path names, a link itself rather than where it leads. Held open, it can be neither
// deleted nor renamed (no FILE_SHARE_DELETE): what was checked stays what is changed.
Handle OpenItself(const std::wstring& path, DWORD access);

// Where an open folder really lies, as a path with a drive letter; empty if the system cannot tell.
std::wstring FinalPath(HANDLE opened);

// The folder as Windows resolves it: a full path without the \\?\ or \\.\ prefix, without the trailing
// separator or dot a command line may bring, with long names, and on the drive or share a mapped drive
// letter names (subst, DefineDosDevice, a network drive; under Wine, a drive letter that is one of the
// known folders by another name). A drive letter mapped where the system cannot tell is refused
// (Refusal::UnresolvedDrive). The name is in `folder`; on an error, GetLastError()'s code in `error`.
FolderVerdict CanonicalFolder(const wchar_t* given, std::span<const std::wstring> knownFolders = {});
