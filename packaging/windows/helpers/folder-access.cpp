// komponenty-folder-access FOLDER [ANSWER-FILE]: gives the folder Komponenty is installed into the
// access list of Program Files (FolderAccess.h), or refuses it.
// komponenty-folder-access /links FOLDER [ANSWER-FILE]: refuses a folder that is a link or lies below
// one, changing nothing (an earlier installation's folder, before its recorded files are deleted).
// komponenty-folder-access /check FOLDER [ANSWER-FILE]: refuses the folder or not, changing nothing (as
// the Windows Installer package's own check does, install-folder-check.cpp).
// The setup program and the Windows Installer package run it from their own temporary folder, with the
// administrator's or the system's rights, before they copy the program's files. Its exit code is 0, a refusal (FolderRefusals.h) or
// the system's error code, which stops the installation. Into ANSWER-FILE (UTF-16LE) it writes, for the
// setup program, the Czech message that says why on a refusal or an error, and otherwise the folder as
// Windows resolves it (FolderNames.h): the one to install into and record.
// A windowless program: run as SYSTEM, a console window of its own could open on the user's desktop.
#include "FolderAccess.h"

#include <string_view>

namespace {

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
    const bool linksOnly = verb == L"/links", checkOnly = verb == L"/check";
    const int folder = linksOnly || checkOnly ? 2 : 1;
    if (argc != folder + 1 && argc != folder + 2)
        return ERROR_BAD_ARGUMENTS;
    const FolderVerdict verdict =
        linksOnly ? LinkAtOrAbove(argv[folder])
                  : SecureInstalledFolder(argv[folder], RecordedInstallations(), checkOnly ? Change::Nothing : Change::All);
    if (argc == folder + 2)
        WriteAnswer(argv[folder + 1], ExitCode(verdict) != 0 ? CzechMessage(verdict) : verdict.folder);
    return int(ExitCode(verdict));
}
