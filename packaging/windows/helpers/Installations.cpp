/*
 * Reads the installation folders recorded in two registry keys and tells whether a given folder is
 * one of them. The list from the first function is meant as the second one's argument.
 */
#include "Installations.h"
#include "FolderNames.h"

#include <windows.h>

#include <cwchar>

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
        // The flag picks the 64-bit registry view even for a 32-bit build. A missing value, or one
        // too long for the buffer, is skipped.
        if (RegGetValueW(HKEY_LOCAL_MACHINE, record.key, record.value, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr,
                         folder.data(), &size) == ERROR_SUCCESS) {
            // Cuts off the buffer's null padding, which would otherwise count as part of the name.
            folder.resize(wcslen(folder.c_str()));
            folders.push_back(folder);
        }
    }
    return folders;
}

bool IsEarlierInstallation(const std::wstring& path, std::span<const std::wstring> earlierInstallations)
{
    // Records are resolved before comparing, so path must already be canonical.
    for (const std::wstring& earlier : earlierInstallations)
        if (!earlier.empty() && SamePath(CanonicalFolder(earlier.c_str()).folder, path))
            return true;
    return false;
}
