/*
 * Splits a path into its folders, tells links from real folders, and searches a folder's contents
 * for anything that leads elsewhere. The link test compares a path with where the opened folder
 * really lies, so it expects paths in the plain form CanonicalFolder gives; LinkAtOrAbove makes
 * that form first and then tests each part from the top down.
 */
#include "FolderWalk.h"
#include "FolderNames.h"

bool IsVolumeFolder(const std::wstring& path, const std::wstring& root)
{
    std::wstring volume(path.size() + 2, L'\0');
    if (SameOrAbove(path, root) || !GetVolumePathNameW(path.c_str(), volume.data(), DWORD(volume.size())))
        return SameOrAbove(path, root);
    volume.resize(wcslen(volume.c_str()));
    return SameOrAbove(path, volume) && SameOrAbove(volume, path);
}

std::vector<std::wstring> PartsOf(const std::wstring& path, const std::wstring& root)
{
    std::vector<std::wstring> parts{root};
    for (size_t at = root.size(); at < path.size();) {
        size_t end = path.find_first_of(L"\\/", at);
        if (end == std::wstring::npos)
            end = path.size();
        if (end > at)
            parts.push_back(path.substr(0, end));
        at = end + 1;
    }
    return parts;
}

bool IsReparsePoint(DWORD attributes)
{
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // pass for a link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsLink(const std::wstring& path, HANDLE opened)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (IsReparsePoint(GetFileAttributesW(path.c_str())) ||
        (GetFileInformationByHandle(opened, &info) && IsReparsePoint(info.dwFileAttributes)))
        return true;
    // A short name would look like a link here: C:\PROGRA~1 really lies at C:\Program Files. Case
    // alone makes no difference.
    const std::wstring final = FinalPath(opened);
    return !final.empty() && !SamePath(final, path);
}

bool IsEmpty(const std::wstring& folder)
{
    // The visitor stops at the first item, so the walk goes through only if there was none. A
    // missing folder counts as empty.
    return ForEachInside(folder, [](const std::wstring&, DWORD) { return false; });
}

std::wstring LinkInside(const std::wstring& folder)
{
    std::wstring link;
    ForEachInside(folder, [&](const std::wstring& path, DWORD attributes) {
        BY_HANDLE_FILE_INFORMATION info{};
        const Handle item = OpenItself(path, 0);
        // An item that cannot be opened or queried is reported like a link. The count of names is
        // asked of files only; 2 means the same file has another name somewhere.
        if (IsReparsePoint(attributes) || item.get() == INVALID_HANDLE_VALUE || IsLink(path, item.get()) ||
            !GetFileInformationByHandle(item.get(), &info) ||
            (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && info.nNumberOfLinks > 1))
            link = path;
        return link.empty();
    });
    return link;
}

FolderVerdict LinkAtOrAbove(const wchar_t* folder)
{
    const FolderVerdict canonical = CanonicalFolder(folder, SystemFolders());
    // Covers both a refusal and a system error; either is passed on as it is.
    if (ExitCode(canonical) != 0)
        return canonical;
    const std::wstring& path = canonical.folder;
    const std::wstring root = RootOf(path);
    if (root.empty())
        return {Refusal::None, path, ERROR_BAD_PATHNAME};
    const std::vector<std::wstring> parts = PartsOf(path, root);
    // Starts below the root, which is not tested. Going downwards names the topmost link, the one
    // to remove.
    for (size_t i = 1; i < parts.size(); ++i) {
        const Handle opened = OpenItself(parts[i], 0);
        if (opened.get() == INVALID_HANDLE_VALUE)
            break; // nothing of the path exists from here on
        if (IsLink(parts[i], opened.get()))
            return {Refusal::Link, parts[i]};
    }
    return canonical;
}
