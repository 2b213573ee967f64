// The Windows Installer package's own check of the folder it installs into, a custom action in a DLL
// (CheckInstallFolder, komponenty-msi.sql): run before anything is changed, it refuses the folder as the
// setup program does, and says why in Czech where an administrator looks (the installer's message box, a
// verbose log, the Event Log), not as Windows Installer's bare error 1722. A folder it takes becomes
// INSTALLDIR as Windows resolves it: what is secured, installed into and recorded is one folder.
#include "FolderAccess.h"
#include "FolderNames.h"
#include "Installations.h"

#include <msi.h>
#include <msiquery.h>

namespace {

std::wstring Property(MSIHANDLE install, const wchar_t* name)
{
    wchar_t none[1] = L"";
    DWORD length = 0;
    if (MsiGetPropertyW(install, name, none, &length) != ERROR_MORE_DATA)
        return {};
    std::wstring value(++length, L'\0');
    if (MsiGetPropertyW(install, name, value.data(), &length) != ERROR_SUCCESS)
        return {};
    value.resize(length);
    return value;
}

// An error the installation stops for, shown and logged with the installer's own messages. Formatted as
// "[1]": the text is never read as the installer's formatting (a folder may be named "[INSTALLDIR]").
void ReportError(MSIHANDLE install, const std::wstring& message)
{
    const MSIHANDLE record = MsiCreateRecord(1);
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, message.c_str());
    MsiProcessMessage(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), record);
    MsiCloseHandle(record);
}

} // namespace

// INSTALLDIR as given on the command line, as Windows resolves it, before Windows Installer resolves
// the folders (NameInstallFolder, before CostFinalize): Windows Installer garbles \\?\C:\… as it
// does so. A name that cannot be resolved is refused here, with its reason.
extern "C" __declspec(dllexport) UINT __stdcall NameInstallFolder(MSIHANDLE install)
{
    const std::wstring given = Property(install, L"INSTALLDIR");
    if (given.empty())
        return ERROR_SUCCESS;
    const FolderVerdict named = CanonicalFolder(given.c_str(), SystemFolders());
    if (ExitCode(named) != 0) {
        ReportError(install, CzechMessage(named));
        return ERROR_INSTALL_FAILURE;
    }
    return MsiSetPropertyW(install, L"INSTALLDIR", (named.folder + L'\\').c_str()) == ERROR_SUCCESS ? ERROR_SUCCESS
                                                                                                   : ERROR_INSTALL_FAILURE;
}

extern "C" __declspec(dllexport) UINT __stdcall CheckInstallFolder(MSIHANDLE install)
{
    const std::wstring given = Property(install, L"INSTALLDIR");
    const FolderVerdict verdict = SecureInstalledFolder(given.c_str(), RecordedInstallations(), Change::Nothing);
    if (ExitCode(verdict) != 0) {
        ReportError(install, CzechMessage(verdict));
        return ERROR_INSTALL_FAILURE;
    }
    std::wstring folder = verdict.folder;
    if (!IsSeparator(folder.back()))
        folder += L'\\';
    if (SamePath(folder, given))
        return ERROR_SUCCESS;
    const UINT moved = MsiSetTargetPathW(install, L"INSTALLDIR", folder.c_str());
    if (moved != ERROR_SUCCESS)
        ReportError(install, CzechMessage({Refusal::None, verdict.folder, moved}));
    return moved == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_INSTALL_FAILURE;
}
