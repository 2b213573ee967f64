// komponenty-folder-access FOLDER [ANSWER-FILE]: gives the folder Komponenty is installed into the
// access list of Program Files (FolderAccess.h), or refuses it.
// komponenty-folder-access /links FOLDER [ANSWER-FILE]: refuses a folder that is a link or lies below
// one, changing nothing (an earlier installation's folder, before its recorded files are deleted).
// komponenty-folder-access /check FOLDER [ANSWER-FILE]: refuses the folder or not, changing nothing (as
// the Windows Installer package's own check does, install-folder-check.cpp).
// komponenty-folder-access /name FOLDER [ANSWER-FILE]: only the folder as Windows resolves it, for the
// setup program's folder page (which garbles \\.\C:\ and its kind); a folder not given from a drive's
// or a share's own folder down is no name of one (ERROR_BAD_PATHNAME), whatever the current folder.
// The setup program and the Windows Installer package run it from their own temporary folder, with the
// administrator's or the system's rights, before they copy the program's files. Its exit code is 0, a refusal (FolderRefusals.h) or
// the system's error code, which stops the installation. Into ANSWER-FILE (UTF-16LE) it writes, for the
// setup program, the Czech message that says why on a refusal or an error, and otherwise the folder as
// Windows resolves it (FolderNames.h): the one to install into and record.
// A windowless program: run as SYSTEM, a console window of its own could open on the user's desktop.
#include "FolderAccess.h"
#include "FolderNames.h"
#include "FolderWalk.h"
#include "Installations.h"

#include <string_view>

namespace {

// C:\… or \\server\share\… (and so \\?\… and \\.\…): not relative to a current folder.
bool IsFullPath(std::wstring_view path)
{
    return (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) ||
           (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

void WriteAnswer(const wchar_t* file, const std::wstring& answer)
{
    const HANDLE written = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (written == INVALID_HANDLE_VALUE)
        return;
    DWORD size = 0;
    WriteFile(written, answer.data(), DWORD(answer.size() * sizeof(wchar_t)), &size, nullptr);
    CloseHandle(written);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    const std::wstring_view verb = argc > 1 ? argv[1] : L"";
    const bool linksOnly = verb == L"/links", checkOnly = verb == L"/check", nameOnly = verb == L"/name";
    const int folder = linksOnly || checkOnly || nameOnly ? 2 : 1;
    if (argc != folder + 1 && argc != folder + 2)
        return ERROR_BAD_ARGUMENTS;
    if (nameOnly && !IsFullPath(argv[folder]))
        return ERROR_BAD_PATHNAME;
    const FolderVerdict verdict =
        linksOnly  ? LinkAtOrAbove(argv[folder])
        : nameOnly ? CanonicalFolder(argv[folder], SystemFolders())
                   : SecureInstalledFolder(argv[folder], RecordedInstallations(), checkOnly ? Change::Nothing : Change::All);
    if (argc == folder + 2)
        WriteAnswer(argv[folder + 1], ExitCode(verdict) != 0 ? CzechMessage(verdict) : verdict.folder);
    return int(ExitCode(verdict));
}
