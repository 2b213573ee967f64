#include "FolderAccess.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Sid {
    BYTE bytes[SECURITY_MAX_SID_SIZE];
};

bool WellKnownSid(WELL_KNOWN_SID_TYPE account, Sid& sid)
{
    DWORD size = sizeof sid.bytes;
    return CreateWellKnownSid(account, nullptr, sid.bytes, &size);
}

// Creates every missing folder of the path, from the top down, and records those it made. A part above
// the folder that cannot be made (a drive, a network share) is left to the last step to report.
DWORD MakeFolder(const std::wstring& path, std::vector<std::wstring>& made)
{
    for (size_t at = path.find_first_of(L"\\/", 1); at != std::wstring::npos; at = path.find_first_of(L"\\/", at + 1)) {
        const std::wstring part = path.substr(0, at);
        if (CreateDirectoryW(part.c_str(), nullptr))
            made.push_back(part);
    }
    if (CreateDirectoryW(path.c_str(), nullptr))
        made.push_back(path);
    else if (GetLastError() != ERROR_ALREADY_EXISTS)
        return GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

} // namespace

LocalAcl InstalledFolderAcl(std::span<const FolderAccessEntry> rule)
{
    std::vector<Sid> sids(rule.size());
    std::vector<EXPLICIT_ACCESSW> entries(rule.size());
    for (size_t i = 0; i < rule.size(); ++i) {
        if (!WellKnownSid(rule[i].account, sids[i]))
            return nullptr;
        entries[i].grfAccessPermissions = rule[i].rights;
        entries[i].grfAccessMode = SET_ACCESS;
        entries[i].grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
        entries[i].Trustee.TrusteeForm = TRUSTEE_IS_SID;
        entries[i].Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        entries[i].Trustee.ptstrName = reinterpret_cast<LPWSTR>(sids[i].bytes);
    }
    ACL* acl = nullptr;
    const DWORD result = SetEntriesInAclW(ULONG(entries.size()), entries.data(), nullptr, &acl);
    if (result != ERROR_SUCCESS) {
        SetLastError(result);
        return nullptr;
    }
    return LocalAcl(acl);
}

DWORD SecureInstalledFolder(const wchar_t* folder)
{
    // A full path, without the trailing separator or dot a command line may bring ("C:\Dir\.").
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(folder, DWORD(path.size()), path.data(), nullptr);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFullPathNameW(folder, DWORD(path.size()), path.data(), nullptr);
    }
    if (length == 0)
        return GetLastError();
    path.resize(length);
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();

    // Never a drive's or a share's own folder: its list is the system's, and everything on it inherits it.
    std::wstring volume(path.size() + 2, L'\0');
    if (GetVolumePathNameW(path.c_str(), volume.data(), DWORD(volume.size()))) {
        volume.resize(wcslen(volume.c_str()));
        if (!volume.empty() && (volume.back() == L'\\' || volume.back() == L'/'))
            volume.pop_back();
        std::wstring folderItself = path;
        if (!folderItself.empty() && folderItself.back() == L'\\')
            folderItself.pop_back();
        if (CompareStringOrdinal(volume.c_str(), -1, folderItself.c_str(), -1, TRUE) == CSTR_EQUAL)
            return ERROR_BAD_PATHNAME;
    }
    std::vector<std::wstring> made;
    DWORD result = MakeFolder(path, made);
    if (result == ERROR_SUCCESS) {
        const LocalAcl acl = InstalledFolderAcl();
        Sid owner;
        if (!acl || !WellKnownSid(InstalledFolderOwner, owner))
            result = GetLastError();
        else // Protected: nothing of the list above the folder is inherited.
            result = SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                           owner.bytes, nullptr, acl.get(), nullptr);
    }
    // A failed installation leaves no empty folder of its own behind.
    if (result != ERROR_SUCCESS)
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
            RemoveDirectoryW(folder->c_str());
    return result;
}
