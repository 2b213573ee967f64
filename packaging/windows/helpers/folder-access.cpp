// komponenty-folder-access FOLDER: gives the folder Komponenty is installed into the access list of
// Program Files (FolderAccess.h). The setup program and the Windows Installer package run it from their
// own temporary folder, with the administrator's rights, before they copy the program's files; its exit
// code is 0 or the system's error code, which stops the installation.
#include "FolderAccess.h"

#include <cstdio>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fputs("usage: komponenty-folder-access FOLDER\n", stderr);
        return ERROR_BAD_ARGUMENTS;
    }
    const DWORD result = SecureInstalledFolder(argv[1]);
    if (result != ERROR_SUCCESS)
        std::fprintf(stderr, "komponenty-folder-access: %ls: error %lu\n", argv[1], result);
    return int(result);
}
