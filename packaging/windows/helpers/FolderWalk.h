// The folders of a path and what lies in them, as the installation walks them: the folders from the
// drive's own down, whether one is a link, and what is inside one, without ever entering a link.
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "FolderRefusals.h"

// Whether the path is a volume's own folder: a drive's, a share's, or a volume mounted in a folder.
bool IsVolumeFolder(const std::wstring& path, const std::wstring& root);

// The folders from the drive's own down to the path itself: C:\, C:\Výuka, C:\Výuka\Komponenty.
std::vector<std::wstring> PartsOf(const std::wstring& path, const std::wstring& root);

bool IsReparsePoint(DWORD attributes);

// A junction or a symbolic link: marked so where Windows keeps links, or leading elsewhere than its
// path says (Wine reports its links, the host's symbolic links, as plain folders once opened).
bool IsLink(const std::wstring& path, HANDLE opened);

// Calls visit(path, attributes) for everything inside the folder, a folder before what it holds;
// enters no link. Stops when visit returns false; returns whether it went through.
template <typename Visit>
bool ForEachInside(const std::wstring& folder, const Visit& visit)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool going = true;
    do {
        if (!wcscmp(found.cFileName, L".") || !wcscmp(found.cFileName, L".."))
            continue;
        const std::wstring path = folder + L'\\' + found.cFileName;
        going = visit(path, found.dwFileAttributes);
        if (going && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsReparsePoint(found.dwFileAttributes))
            going = ForEachInside(path, visit);
    } while (going && FindNextFileW(search, &found));
    FindClose(search);
    return going;
}

bool IsEmpty(const std::wstring& folder);

// What in an earlier installation would take the list somewhere else: a link, or a file with other
// names (a hard link shares its owner and list with a file elsewhere). Empty if nothing.
std::wstring LinkInside(const std::wstring& folder);

// Whether the folder, or a folder above it, is a link (a junction or a symbolic link): a Link refusal
// naming it, or none. Nothing is changed: for a folder whose recorded files are about to be deleted.
FolderVerdict LinkAtOrAbove(const wchar_t* folder);
