#include "FolderAccess.h"
#include "FolderNames.h"

#include <cwchar>

namespace {

// Whether the path is a volume's own folder: a drive's, a share's, or a volume mounted in a folder.
bool IsVolumeFolder(const std::wstring& path, const std::wstring& root)
{
    std::wstring volume(path.size() + 2, L'\0');
    if (SameOrAbove(path, root) || !GetVolumePathNameW(path.c_str(), volume.data(), DWORD(volume.size())))
        return SameOrAbove(path, root);
    volume.resize(wcslen(volume.c_str()));
    return SameOrAbove(path, volume) && SameOrAbove(volume, path);
}

// The folders from the drive's own down to the path itself: C:\, C:\Výuka, C:\Výuka\Komponenty.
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
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A junction or a symbolic link: marked so where Windows keeps links, or leading elsewhere than its
// path says (Wine reports its links, the host's symbolic links, as plain folders once opened).
bool IsLink(const std::wstring& path, HANDLE opened)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (IsReparsePoint(GetFileAttributesW(path.c_str())) ||
        (GetFileInformationByHandle(opened, &info) && IsReparsePoint(info.dwFileAttributes)))
        return true;
    const std::wstring final = FinalPath(opened);
    return !final.empty() && !SamePath(final, path);
}

// The account installing: an administrator, or SYSTEM for the Windows Installer package.
Sid InstallingAccount()
{
    Sid account{};
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return account;
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
        CopySid(sizeof account.bytes, account.bytes, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    CloseHandle(token);
    return account;
}

// Lets an administrator take over and give new lists to what a pupil owns and keeps closed to others.
void EnableOwnershipPrivileges()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    for (const wchar_t* privilege : {L"SeTakeOwnershipPrivilege", L"SeRestorePrivilege", L"SeBackupPrivilege"}) {
        TOKEN_PRIVILEGES enabled{1, {{{}, SE_PRIVILEGE_ENABLED}}};
        if (LookupPrivilegeValueW(nullptr, privilege, &enabled.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &enabled, 0, nullptr, nullptr);
    }
    CloseHandle(token);
}

// Whether others than administrators could replace a folder below this one: by deleting or renaming
// what is in it, or (itself) by replacing this folder. A list that cannot be read counts as open.
bool OpenToOthers(HANDLE folder, bool itself, PSID installingAccount)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    const std::unique_ptr<void, LocalFreed> freed(descriptor);
    return (itself && OthersMayReplace(descriptor, installingAccount)) ||
           OthersMayDeleteChildren(descriptor, installingAccount);
}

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

bool IsEmpty(const std::wstring& folder)
{
    return ForEachInside(folder, [](const std::wstring&, DWORD) { return false; });
}

// What in an earlier installation would take the list somewhere else: a link, or a file with other
// names (a hard link shares its owner and list with a file elsewhere). Empty if nothing.
std::wstring LinkInside(const std::wstring& folder)
{
    std::wstring link;
    ForEachInside(folder, [&](const std::wstring& path, DWORD attributes) {
        BY_HANDLE_FILE_INFORMATION info{};
        const Handle item = OpenItself(path, 0);
        if (IsReparsePoint(attributes) || item.get() == INVALID_HANDLE_VALUE || IsLink(path, item.get()) ||
            !GetFileInformationByHandle(item.get(), &info) ||
            (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && info.nNumberOfLinks > 1))
            link = path;
        return link.empty();
    });
    return link;
}

// Gives everything in the folder the owner and, in place of its own entries, the folder's list as
// inherited: what a pupil prepared there before is theirs no longer.
DWORD SecureContents(const std::wstring& folder, PSID owner)
{
    const LocalAcl inFolder = InstalledFolderAcl(InstalledFolderAccess, EntriesAre::InheritedByFolder);
    const LocalAcl inFile = InstalledFolderAcl(InstalledFolderAccess, EntriesAre::InheritedByFile);
    if (!inFolder || !inFile)
        return GetLastError();
    DWORD result = ERROR_SUCCESS;
    ForEachInside(folder, [&](const std::wstring& path, DWORD attributes) {
        const Handle item = OpenItself(path, READ_CONTROL | WRITE_DAC | WRITE_OWNER);
        BY_HANDLE_FILE_INFORMATION info{};
        if (item.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(item.get(), &info))
            result = GetLastError();
        else if (IsLink(path, item.get()))
            result = ERROR_CANT_ACCESS_FILE; // turned into a link since it was checked
        else
            result = SetSecurityInfo(item.get(), SE_FILE_OBJECT,
                                     OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                         UNPROTECTED_DACL_SECURITY_INFORMATION,
                                     owner, nullptr, attributes & FILE_ATTRIBUTE_DIRECTORY ? inFolder.get() : inFile.get(),
                                     nullptr);
        return result == ERROR_SUCCESS;
    });
    return result;
}

bool IsEarlierInstallation(const std::wstring& path, std::span<const std::wstring> earlierInstallations)
{
    for (const std::wstring& earlier : earlierInstallations)
        if (!earlier.empty() && SamePath(CanonicalFolder(earlier.c_str()).folder, path))
            return true;
    return false;
}

// Windows' own folders and those above them refuse the folder (FolderRefusals.h); the names compared
// are the canonical ones.
Refusal SystemFolderRefusal(const std::wstring& path, std::span<const std::wstring> systemFolders)
{
    for (const std::wstring& system : systemFolders)
        if (SameOrAbove(path, CanonicalFolder(system.c_str()).folder))
            return Refusal::SystemFolder;
    for (const std::wstring& own : WindowsOwnFolders())
        if (SameOrAbove(CanonicalFolder(own.c_str()).folder, path))
            return Refusal::InSystemFolder;
    return Refusal::None;
}

} // namespace

LocalAcl InstalledFolderAcl(std::span<const FolderAccessEntry> rule, EntriesAre entries)
{
    BYTE flags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    if (entries == EntriesAre::InheritedByFolder)
        flags |= INHERITED_ACE;
    else if (entries == EntriesAre::InheritedByFile)
        flags = INHERITED_ACE;
    DWORD size = sizeof(ACL);
    std::vector<Sid> sids(rule.size());
    for (size_t i = 0; i < rule.size(); ++i) {
        if (!WellKnownSid(rule[i].account, sids[i]))
            return nullptr;
        size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sids[i].bytes);
    }
    LocalAcl acl(static_cast<ACL*>(LocalAlloc(LPTR, size)));
    if (!acl || !InitializeAcl(acl.get(), size, ACL_REVISION))
        return nullptr;
    for (size_t i = 0; i < rule.size(); ++i)
        if (!AddAccessAllowedAceEx(acl.get(), ACL_REVISION, flags, rule[i].rights, sids[i].bytes))
            return nullptr;
    return acl;
}

std::vector<std::wstring> RecordedInstallations()
{
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } records[] = {
        {L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\komponenty", L"InstallLocation"}, // setup.exe
        {L"Software\\komponenty", L"InstallLocation"},                                                  // the MSI
    };
    std::vector<std::wstring> folders;
    for (const auto& record : records) {
        std::wstring folder(MAX_PATH, L'\0');
        DWORD size = DWORD(folder.size() * sizeof(wchar_t));
        if (RegGetValueW(HKEY_LOCAL_MACHINE, record.key, record.value, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr,
                         folder.data(), &size) == ERROR_SUCCESS) {
            folder.resize(wcslen(folder.c_str()));
            folders.push_back(folder);
        }
    }
    return folders;
}

FolderVerdict LinkAtOrAbove(const wchar_t* folder)
{
    const FolderVerdict canonical = CanonicalFolder(folder, SystemFolders());
    if (ExitCode(canonical) != 0)
        return canonical;
    const std::wstring& path = canonical.folder;
    const std::wstring root = RootOf(path);
    if (root.empty())
        return {Refusal::None, path, ERROR_BAD_PATHNAME};
    const std::vector<std::wstring> parts = PartsOf(path, root);
    for (size_t i = 1; i < parts.size(); ++i) {
        const Handle opened = OpenItself(parts[i], 0);
        if (opened.get() == INVALID_HANDLE_VALUE)
            break; // nothing of the path exists from here on
        if (IsLink(parts[i], opened.get()))
            return {Refusal::Link, parts[i]};
    }
    return canonical;
}

FolderVerdict SecureInstalledFolder(const wchar_t* folder, std::span<const std::wstring> earlierInstallations,
                                    Change change)
{
    const std::vector<std::wstring> systemFolders = SystemFolders();
    const FolderVerdict canonical = CanonicalFolder(folder, systemFolders);
    if (ExitCode(canonical) != 0)
        return canonical;
    const std::wstring& path = canonical.folder;
    const std::wstring root = RootOf(path);
    if (root.empty())
        return {Refusal::None, path, ERROR_BAD_PATHNAME};
    if (IsVolumeFolder(path, root))
        return {Refusal::DriveFolder, path};
    if (const Refusal system = SystemFolderRefusal(path, systemFolders); system != Refusal::None)
        return {system, path};

    // From the drive's folder down, what exists of the path: no link, no file, nothing that others
    // could rename away and put a folder of their own in its place.
    EnableOwnershipPrivileges();
    Sid installing = InstallingAccount();
    const std::vector<std::wstring> parts = PartsOf(path, root);
    std::vector<Handle> held;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const DWORD attributes = GetFileAttributesW(parts[i].c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                break;
            return {Refusal::None, parts[i], error};
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {Refusal::NotAFolder, parts[i]};
        Handle opened = OpenItself(parts[i], last ? READ_CONTROL | WRITE_DAC | WRITE_OWNER : READ_CONTROL);
        if (opened.get() == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            return {Refusal::None, parts[i], error};
        }
        // (A drive's own folder is what its letter names: under Wine the letter itself is a link.)
        if (i > 0 && IsLink(parts[i], opened.get()))
            return {Refusal::Link, parts[i]};
        // The folder's own list is replaced below; only whether it can be renamed away counts.
        if (!last && OpenToOthers(opened.get(), i > 0, installing.bytes))
            return {Refusal::OpenToOthers, parts[i]};
        held.push_back(std::move(opened));
    }
    const bool exists = held.size() == parts.size();
    const bool earlier = exists && !IsEmpty(path);
    if (earlier && !IsEarlierInstallation(path, earlierInstallations))
        return {Refusal::NotEmpty, path};
    if (earlier) {
        const std::wstring link = LinkInside(path);
        if (!link.empty())
            return {Refusal::LinkInside, link};
    }
    if (change == Change::Nothing)
        return canonical;

    // The missing folders, each made with the owner and list from the start; then the folder itself.
    const LocalAcl acl = InstalledFolderAcl();
    Sid owner;
    if (!acl || !WellKnownSid(InstalledFolderOwner, owner)) {
        const DWORD error = GetLastError();
        return {Refusal::None, path, error};
    }
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorOwner(&descriptor, owner.bytes, FALSE);
    SetSecurityDescriptorDacl(&descriptor, TRUE, acl.get(), FALSE);
    SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED); // nothing from above
    SECURITY_ATTRIBUTES madeSecured{sizeof madeSecured, &descriptor, FALSE};
    std::vector<std::wstring> made;
    DWORD result = ERROR_SUCCESS;
    for (size_t i = held.size(); i < parts.size() && result == ERROR_SUCCESS; ++i) {
        if (!CreateDirectoryW(parts[i].c_str(), &madeSecured)) {
            result = GetLastError();
            break;
        }
        made.push_back(parts[i]);
        held.push_back(OpenItself(parts[i], READ_CONTROL | WRITE_DAC | WRITE_OWNER));
        if (held.back().get() == INVALID_HANDLE_VALUE)
            result = GetLastError();
    }
    if (result == ERROR_SUCCESS)
        result = SetSecurityInfo(held.back().get(), SE_FILE_OBJECT,
                                 OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                     PROTECTED_DACL_SECURITY_INFORMATION,
                                 owner.bytes, nullptr, acl.get(), nullptr);
    if (result == ERROR_SUCCESS && earlier)
        result = SecureContents(path, owner.bytes);
    if (result == ERROR_SUCCESS)
        return canonical;
    // A failed installation leaves no empty folder of its own behind.
    held.clear();
    for (auto madeFolder = made.rbegin(); madeFolder != made.rend(); ++madeFolder)
        RemoveDirectoryW(madeFolder->c_str());
    return {Refusal::None, path, result};
}
