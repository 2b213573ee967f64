/*
 * Decides which places count as Windows' own, reads a folder's security descriptor for rights held
 * by outsiders, and turns a verdict into an exit code and a Czech message. The two descriptor
 * tests share one reading of the access list, which differs only in the rights asked for, and one
 * notion of a trusted account. A descriptor that cannot be read counts as open to others, so a
 * failure leads to a refusal. The folder lists are built afresh at each call from the known-folder
 * IDs and the registry's profile list; a verdict carries all that the code and the message need.
 */
#include "FolderRefusals.h"

#include <aclapi.h>
#include <knownfolders.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// What each refusal tells; {} is the folder it names.
struct RefusalText {
    Refusal refusal;
    const wchar_t* text;
};
// Looked up by refusal, so the order of the rows does not matter. Each text must contain {} once:
// CzechMessage puts the folder there. Refusal::None has no row on purpose, which is how a system
// error reaches the general text.
constexpr RefusalText refusalTexts[] = {
    {Refusal::DriveFolder, L"Složka {} je kořenová složka disku. Komponenty se nenainstalovaly; zvolte složku "
                           L"uvnitř ní, třeba C:\\Program Files\\Komponenty."},
    {Refusal::SystemFolder, L"Složka {} je systémová složka Windows nebo takovou složku obsahuje; instalace by jí "
                            L"vzala přístupová práva systému a uživatelů. Komponenty se nenainstalovaly; zvolte novou "
                            L"složku, třeba C:\\Program Files\\Komponenty."},
    {Refusal::Link, L"Složka {} je odkaz (spojení nebo symbolický odkaz) na jiné místo, takže by se instalovalo tam. "
                    L"Komponenty se nenainstalovaly; odkaz odstraňte, nebo zvolte skutečnou složku."},
    {Refusal::OpenToOthers, L"Přístupová práva složky {} dovolují i jiným uživatelům než správcům ji nebo složky v ní "
                            L"smazat, přejmenovat či převzít, a tak Komponenty podvrhnout. Komponenty se "
                            L"nenainstalovaly; nastavte složce práva jen pro správce, nebo zvolte složku jinde, třeba "
                            L"v C:\\Program Files."},
    {Refusal::NotEmpty, L"Složka {} není prázdná a nejsou v ní dřívější Komponenty; co v ní je, může patřit někomu "
                        L"jinému. Komponenty se nenainstalovaly; zvolte prázdnou nebo novou složku."},
    {Refusal::LinkInside, L"Ve složce dřívější instalace je {}, odkaz nebo soubor s dalšími jmény jinde; instalace by "
                          L"přes něj změnila jiná místa. Komponenty se nenainstalovaly; tuto položku odstraňte a "
                          L"spusťte instalaci znovu."},
    {Refusal::NotAFolder, L"{} je soubor, ne složka. Komponenty se nenainstalovaly; zvolte složku."},
    {Refusal::InSystemFolder, L"Složka {} leží uvnitř vlastní složky Windows (systému, aplikací z Microsoft Storu nebo "
                              L"profilů uživatelů), kam patří jen Windows a jejich uživatelé. Komponenty se "
                              L"nenainstalovaly; zvolte složku mimo ně, třeba C:\\Program Files\\Komponenty."},
    {Refusal::UnresolvedDrive, L"Složka {} leží na písmenu disku namapovaném na jiné místo, které se nepodařilo zjistit. "
                               L"Komponenty se nenainstalovaly; zvolte složku na místním disku, třeba "
                               L"C:\\Program Files\\Komponenty."},
};

// Windows' places, by their known-folder IDs (the same on every Windows, in every language): those that
// are refused with the folders above them ...
const KNOWNFOLDERID* const knownSystemFolders[] = {
    &FOLDERID_ProgramFiles,       &FOLDERID_ProgramFilesX64,       &FOLDERID_ProgramFilesX86,
    &FOLDERID_ProgramFilesCommon, &FOLDERID_ProgramFilesCommonX64, &FOLDERID_ProgramFilesCommonX86,
    &FOLDERID_ProgramData,        &FOLDERID_CommonPrograms,        &FOLDERID_CommonStartMenu,
};
// ... and those refused with everything in them too.
const KNOWNFOLDERID* const windowsOwnFolders[] = {
    &FOLDERID_Windows, &FOLDERID_System, &FOLDERID_SystemX86, &FOLDERID_UserProfiles, &FOLDERID_Public, &FOLDERID_Profile,
};
// The Store's apps lie in a folder of Program Files that has no known-folder ID of its own.
const KNOWNFOLDERID* const windowsAppsIn[] = {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX64};

// The accounts that hold Windows' own folders: nothing of theirs is a pupil's. By well-known SID, as
// the installed folder's own list names them (FolderAccess.h); TrustedInstaller, a service, has none.
constexpr WELL_KNOWN_SID_TYPE trustedAccounts[] = {
    WinBuiltinAdministratorsSid,
    WinLocalSystemSid,
    WinCreatorOwnerSid, // stands for whoever makes something inside, not for anyone now
};
constexpr const wchar_t* trustedInstaller = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// The SID is parsed from its text at every call; if that fails, the account simply does not match
// and stays untrusted.
bool IsTrustedInstaller(PSID account)
{
    PSID trusted = nullptr;
    if (!ConvertStringSidToSidW(trustedInstaller, &trusted))
        return false;
    // ConvertStringSidToSidW allocates the SID, and the caller has to free it with LocalFree; the
    // holder does so on return.
    const std::unique_ptr<void, LocalFreed> freed(trusted);
    return EqualSid(account, trusted) != FALSE;
}

// The installing account may be null, and then only the fixed accounts are trusted. It matters
// where an administrator made the folder under their own name: their account is the owner, not the
// Administrators group.
bool Trusted(PSID account, PSID installingAccount)
{
    if ((installingAccount && EqualSid(account, installingAccount)) || IsTrustedInstaller(account))
        return true;
    return std::any_of(std::begin(trustedAccounts), std::end(trustedAccounts), [&](WELL_KNOWN_SID_TYPE type) {
        Sid trusted;
        // A well-known SID that cannot be made matches nobody, so the error falls on the side of
        // refusing.
        return WellKnownSid(type, trusted) && EqualSid(account, trusted.bytes);
    });
}

// Whether an allowing entry that takes effect on the folder itself gives someone untrusted any of the rights.
bool OthersAreAllowed(PSECURITY_DESCRIPTOR folder, PSID installingAccount, ACCESS_MASK rights)
{
    BOOL present = FALSE, defaulted = FALSE;
    ACL* acl = nullptr;
    if (!GetSecurityDescriptorDacl(folder, &present, &acl, &defaulted))
        return true;
    if (!present || !acl)
        return true; // no list: everyone may do everything
    // A list that is present but has no entries is the opposite of no list: it allows nobody
    // anything, the loop does not run and the answer is false.
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace))
            return true;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        // Denying entries are passed over and not weighed against allowing ones, so a right that
        // is both denied and allowed still counts as allowed. An inherit-only entry says nothing
        // about this folder, only about what is made inside it.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
            continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        // One shared bit is enough. Asked for DELETE (0x10000), an entry for Users with Modify
        // (0x1301BF) matches, while one with read and execute (0x1200A9) does not. The SID lies
        // inside the entry itself, starting at SidStart.
        if ((allowed->Mask & rights) && !Trusted(&allowed->SidStart, installingAccount))
            return true;
    }
    return false;
}

// Empty when this Windows or this process does not know the ID, so callers have to drop or test
// for empty names. KF_FLAG_DONT_VERIFY gives the path even if the folder does not exist at the
// moment.
std::wstring KnownFolder(const KNOWNFOLDERID& id)
{
    wchar_t* path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        folder = path;
    // Needed on failure as well as success; freeing null does nothing.
    CoTaskMemFree(path);
    return folder;
}

// Every profile on the computer, not only the installing account's.
void AddEveryProfile(std::vector<std::wstring>& folders)
{
    HKEY profiles = nullptr;
    // KEY_WOW64_64KEY makes a 32-bit process read the same profile list as a 64-bit one, instead
    // of the redirected view.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", 0,
                      KEY_READ | KEY_WOW64_64KEY, &profiles) != ERROR_SUCCESS)
        return;
    wchar_t account[256];
    for (DWORD i = 0;; ++i) {
        // RegEnumKeyExW overwrites this with the length of the name it found, so it must be set to
        // the full size again in each round.
        DWORD length = std::size(account);
        if (RegEnumKeyExW(profiles, i, account, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        std::array<wchar_t, MAX_PATH> stored{}, expanded{};
        // In bytes, not letters, and one letter short of the array, which is zeroed, so the text
        // always ends in a null.
        DWORD size = sizeof stored - sizeof(wchar_t);
        // The stored path usually starts with a variable such as %SystemDrive%. RRF_NOEXPAND
        // fetches it as written, and the next call expands it into a second buffer.
        if (RegGetValueW(profiles, account, L"ProfileImagePath", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                         nullptr, stored.data(), &size) == ERROR_SUCCESS &&
            ExpandEnvironmentStringsW(stored.data(), expanded.data(), DWORD(expanded.size())) != 0)
            folders.emplace_back(expanded.data());
    }
    RegCloseKey(profiles);
}

} // namespace

// A refusal wins over an error. The enumerator's position is part of the code: NotEmpty is 5, so
// it gives 0x20000005, and reordering Refusal would change what callers see. Windows leaves bit 29
// to applications, so no system error collides with it.
DWORD ExitCode(const FolderVerdict& verdict)
{
    return verdict.refusal != Refusal::None ? RefusalCodes | DWORD(verdict.refusal) : verdict.error;
}

// Meant for a verdict whose ExitCode is not 0: one without a refusal gets the general text about
// access rights, with the error number in it, even if that number is 0.
std::wstring CzechMessage(const FolderVerdict& verdict)
{
    const auto text = std::find_if(std::begin(refusalTexts), std::end(refusalTexts),
                                   [&](const RefusalText& t) { return t.refusal == verdict.refusal; });
    std::wstring message = text != std::end(refusalTexts)
                               ? text->text
                               : L"Složce {} se nepodařilo nastavit přístupová práva (chyba " +
                                     std::to_wstring(verdict.error) +
                                     L"). Komponenty se nenainstalovaly; zvolte jinou složku.";
    // Only the first {} is replaced. A text without one would make find return npos and replace
    // throw.
    return message.replace(message.find(L"{}"), 2, verdict.folder);
}

std::vector<std::wstring> WindowsOwnFolders()
{
    std::vector<std::wstring> folders;
    for (const KNOWNFOLDERID* id : windowsOwnFolders)
        folders.push_back(KnownFolder(*id));
    // Tested for empty before joining: an unknown Program Files would otherwise become
    // "\WindowsApps", which the removal of empty names below would not catch. Both IDs may give
    // the same folder; a duplicate does no harm.
    for (const KNOWNFOLDERID* id : windowsAppsIn)
        if (const std::wstring programFiles = KnownFolder(*id); !programFiles.empty())
            folders.push_back(programFiles + L"\\WindowsApps");
    AddEveryProfile(folders);
    // An empty name must not stay in the list: SameOrAbove, given it as the upper folder, would go
    // on to ask for its last letter.
    std::erase_if(folders, [](const std::wstring& folder) { return folder.empty(); });
    return folders;
}

// Holds Windows' own folders too, because a folder above one of them is refused just like a folder
// above Program Files.
std::vector<std::wstring> SystemFolders()
{
    std::vector<std::wstring> folders = WindowsOwnFolders();
    for (const KNOWNFOLDERID* id : knownSystemFolders)
        if (std::wstring folder = KnownFolder(*id); !folder.empty())
            folders.push_back(std::move(folder));
    return folders;
}

// The owner is tested before the list, since a harmless list means nothing if its owner can
// rewrite it. GENERIC_ALL is asked for separately because an entry may hold that bit unmapped,
// without the single rights it stands for.
bool OthersMayReplace(PSECURITY_DESCRIPTOR folder, PSID installingAccount)
{
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (!GetSecurityDescriptorOwner(folder, &owner, &defaulted) || !owner || !Trusted(owner, installingAccount))
        return true; // an owner may always give itself every right
    return OthersAreAllowed(folder, installingAccount, DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_ALL);
}

// Delete-child on a folder is enough to delete what is in it, whatever the item's own list says.
// Modify (0x1301BF) lacks this right (0x40) but has DELETE, so the two tests catch different
// entries. The owner is not looked at here; OthersMayReplace does that.
bool OthersMayDeleteChildren(PSECURITY_DESCRIPTOR folder, PSID installingAccount)
{
    return OthersAreAllowed(folder, installingAccount, FILE_DELETE_CHILD | GENERIC_ALL);
}
