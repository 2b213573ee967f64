#include "FolderNames.h"

#include <winnetwk.h>

#include <optional>

namespace {

// A drive mapped onto a drive mapped onto another ...: further than any administrator maps.
constexpr int mostMappings = 8;

bool IsDrivePath(const std::wstring& path)
{
    return path.size() >= 3 && path[1] == L':' && IsSeparator(path[2]);
}

// Without Win32's prefixes for a path taken as written (\\?\) and for a device's (\\.\), where what follows
// is a drive's or a share's path: \\?\C:\Komponenty is C:\Komponenty, \\?\UNC\server\share is \\server\share.
std::wstring WithoutPrefix(const std::wstring& given)
{
    const bool prefixed = given.size() >= 4 && IsSeparator(given[0]) && IsSeparator(given[1]) &&
                          (given[2] == L'?' || given[2] == L'.') && IsSeparator(given[3]);
    if (!prefixed)
        return given;
    const std::wstring rest = given.substr(4);
    if (rest.size() >= 2 && rest[1] == L':')
        return rest;
    if (rest.size() >= 4 && CompareStringOrdinal(rest.c_str(), 3, L"UNC", 3, TRUE) == CSTR_EQUAL && IsSeparator(rest[3]))
        return L"\\\\" + rest.substr(4);
    return given;
}

// The path with the long names of the parts that exist: C:\PROGRA~1\Nová is C:\Program Files\Nová.
std::wstring WithLongNames(const std::wstring& path)
{
    std::wstring longPath(MAX_PATH, L'\0');
    DWORD length = GetLongPathNameW(path.c_str(), longPath.data(), DWORD(longPath.size()));
    if (length >= longPath.size()) {
        longPath.resize(length);
        length = GetLongPathNameW(path.c_str(), longPath.data(), DWORD(longPath.size()));
    }
    if (length != 0 && length < longPath.size()) {
        longPath.resize(length);
        return longPath;
    }
    const size_t last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos || last + 1 >= path.size() || last < 3)
        return path;
    return WithLongNames(path.substr(0, last)) + path.substr(last);
}

// A full path, without the trailing separator or dot a command line may bring ("C:\Dir\."), with long
// names; empty with GetLastError() telling why if there is none.
std::wstring FullPath(const std::wstring& given)
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(given.c_str(), DWORD(path.size()), path.data(), nullptr);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFullPathNameW(given.c_str(), DWORD(path.size()), path.data(), nullptr);
    }
    if (length == 0)
        return {};
    path.resize(length);
    while (path.size() > 3 && IsSeparator(path.back()))
        path.pop_back();
    return WithLongNames(path);
}

// What the system maps a drive letter ("W:") onto: \??\C:\Windows for subst and DefineDosDevice,
// \Device\HarddiskVolume3 for a volume of its own; empty if the letter is not there.
std::wstring DosDeviceTarget(const std::wstring& drive)
{
    std::wstring targets(MAX_PATH, L'\0');
    while (QueryDosDeviceW(drive.c_str(), targets.data(), DWORD(targets.size())) == 0) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || targets.size() > 32768)
            return {};
        targets.resize(targets.size() * 2);
    }
    return targets.c_str(); // the first of the list: the one in effect
}

// A device itself (\Device\HarddiskVolume3), not a folder on one (\Device\HarddiskVolume3\Výuka).
bool IsDevice(const std::wstring& target)
{
    return target.starts_with(L"\\Device\\") && target.find(L'\\', 8) == std::wstring::npos;
}

// The share a network drive is connected to (\\server\share), empty if the system does not know it.
std::wstring NetworkShare(const std::wstring& drive)
{
    std::wstring share(MAX_PATH, L'\0');
    DWORD length = DWORD(share.size());
    DWORD result = WNetGetConnectionW(drive.c_str(), share.data(), &length);
    if (result == ERROR_MORE_DATA) {
        share.resize(length);
        result = WNetGetConnectionW(drive.c_str(), share.data(), &length);
    }
    return result == NO_ERROR ? std::wstring(share.c_str()) : std::wstring();
}

// Whether the open folder and the one at the path are one folder: the same volume, the same file ID.
bool SameFolder(HANDLE opened, const std::wstring& path)
{
    const Handle other(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return other.get() != INVALID_HANDLE_VALUE && GetFileInformationByHandle(opened, &a) &&
           GetFileInformationByHandle(other.get(), &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// What a drive's own folder ("W:\") is mapped onto, as a path: empty where the drive is a volume of its
// own or not there at all, nothing where it is mapped somewhere the system cannot tell.
std::optional<std::wstring> MappedOnto(const std::wstring& root, std::span<const std::wstring> knownFolders)
{
    const std::wstring drive = root.substr(0, 2);
    const std::wstring target = DosDeviceTarget(drive);
    if (target.starts_with(L"\\??\\"))
        return WithoutPrefix(L"\\\\?\\" + target.substr(4));
    if (GetDriveTypeW(root.c_str()) == DRIVE_REMOTE) {
        const std::wstring share = NetworkShare(drive);
        return share.empty() ? std::nullopt : std::optional(share);
    }
    const Handle opened(CreateFileW(root.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (opened.get() == INVALID_HANDLE_VALUE)
        return target.empty() || IsDevice(target) ? std::optional(std::wstring()) : std::nullopt;
    // A raw mapping onto a volume's folder (DefineDosDevice's \Device\HarddiskVolume3\Výuka).
    const std::wstring final = FinalPath(opened.get());
    if (final.empty())
        return std::nullopt;
    if (!SamePath(final, root))
        return final;
    // Wine shows a drive letter mapped onto a folder as a volume of its own: it is found as the known
    // folder it is.
    for (const std::wstring& known : knownFolders)
        if (!SameOrAbove(root, known) && SameFolder(opened.get(), known))
            return known;
    return std::wstring();
}

} // namespace

bool IsSeparator(wchar_t letter) { return letter == L'\\' || letter == L'/'; }

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

bool SameOrAbove(const std::wstring& above, const std::wstring& path)
{
    return above.size() <= path.size() && SamePath(above, path.substr(0, above.size())) &&
           (above.size() == path.size() || IsSeparator(path[above.size()]) || IsSeparator(above.back()));
}

std::wstring RootOf(const std::wstring& path)
{
    if (IsDrivePath(path))
        return path.substr(0, 3);
    if (!path.starts_with(L"\\\\"))
        return {};
    const size_t server = path.find_first_of(L"\\/", 2);
    const size_t share = server == std::wstring::npos ? server : path.find_first_of(L"\\/", server + 1);
    return share == std::wstring::npos ? path + L'\\' : path.substr(0, share + 1);
}

Handle OpenItself(const std::wstring& path, DWORD access)
{
    return Handle(CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

std::wstring FinalPath(HANDLE opened)
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(opened, path.data(), DWORD(path.size()), VOLUME_NAME_DOS);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFinalPathNameByHandleW(opened, path.data(), DWORD(path.size()), VOLUME_NAME_DOS);
    }
    if (length == 0 || length >= path.size())
        return {};
    path.resize(length);
    return WithoutPrefix(path);
}

FolderVerdict CanonicalFolder(const wchar_t* given, std::span<const std::wstring> knownFolders)
{
    std::wstring path = FullPath(WithoutPrefix(given));
    for (int mappings = 0; !path.empty() && IsDrivePath(path); ++mappings) {
        const std::optional<std::wstring> onto = MappedOnto(path.substr(0, 3), knownFolders);
        if (!onto || mappings == mostMappings)
            return {Refusal::UnresolvedDrive, path};
        if (onto->empty())
            break;
        std::wstring mapped = *onto;
        while (mapped.size() > 3 && IsSeparator(mapped.back()))
            mapped.pop_back();
        path = FullPath(path.size() > 3 ? mapped + L'\\' + path.substr(3) : mapped);
    }
    if (path.empty()) {
        const DWORD error = GetLastError();
        return {Refusal::None, given, error};
    }
    return {Refusal::None, path};
}
