#include "FolderAccess.h"
#include "FolderNames.h"
#include "FolderWalk.h"
#include "Installations.h"

namespace {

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

// Opens what exists of the path, from the drive's folder down, and holds it open (so that nothing is
// renamed or replaced until the folder is secured), refusing a link, a file, and a folder above that
// others could rename away and put a folder of their own in its place. A refusal or an error, or none.
FolderVerdict HoldExistingFolders(const std::vector<std::wstring>& parts, std::vector<Handle>& held)
{
    EnableOwnershipPrivileges();
    Sid installing = InstallingAccount();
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
    return {};
}

// Makes the folders of the path that are missing, each with the owner and list from the start, then
// gives the folder itself the owner and list, and an earlier installation's contents too. On a
// failure the folders it made are removed again; the system's error, or ERROR_SUCCESS.
DWORD MakeSecured(const std::vector<std::wstring>& parts, std::vector<Handle>& held, bool earlier)
{
    const LocalAcl acl = InstalledFolderAcl();
    Sid owner;
    if (!acl || !WellKnownSid(InstalledFolderOwner, owner))
        return GetLastError();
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
        result = SecureContents(parts.back(), owner.bytes);
    if (result != ERROR_SUCCESS) {
        // A failed installation leaves no empty folder of its own behind.
        held.clear();
        for (auto madeFolder = made.rbegin(); madeFolder != made.rend(); ++madeFolder)
            RemoveDirectoryW(madeFolder->c_str());
    }
    return result;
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

    const std::vector<std::wstring> parts = PartsOf(path, root);
    std::vector<Handle> held;
    if (const FolderVerdict refused = HoldExistingFolders(parts, held); ExitCode(refused) != 0)
        return refused;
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
    if (const DWORD result = MakeSecured(parts, held, earlier); result != ERROR_SUCCESS)
        return {Refusal::None, path, result};
    return canonical;
}
