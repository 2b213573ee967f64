// komponenty-msi-edit PACKAGE.msi QUERIES.sql: runs SQL statements on a Windows Installer package,
// one a line (UTF-8; empty lines and lines starting with # are skipped), and commits them. It adds
// what wixl cannot write: its table writer breaks on Czech letters in longer strings, which Windows'
// own msi.dll (or Wine's) takes. Run at packaging time (under Wine on Linux).
#include <windows.h>

#include <msiquery.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size())));
    return wide;
}

UINT Run(MSIHANDLE database, const std::wstring& query)
{
    MSIHANDLE view = 0;
    UINT result = MsiDatabaseOpenViewW(database, query.c_str(), &view);
    if (result == ERROR_SUCCESS)
        result = MsiViewExecute(view, 0);
    if (view) {
        MsiViewClose(view);
        MsiCloseHandle(view);
    }
    return result;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        std::fputs("usage: komponenty-msi-edit PACKAGE.msi QUERIES.sql\n", stderr);
        return ERROR_BAD_ARGUMENTS;
    }
    std::ifstream queries(argv[2], std::ios::binary);
    if (!queries) {
        std::fprintf(stderr, "komponenty-msi-edit: cannot read %ls\n", argv[2]);
        return ERROR_FILE_NOT_FOUND;
    }
    MSIHANDLE database = 0;
    UINT result = MsiOpenDatabaseW(argv[1], reinterpret_cast<LPCWSTR>(MSIDBOPEN_TRANSACT), &database);
    if (result != ERROR_SUCCESS) {
        std::fprintf(stderr, "komponenty-msi-edit: cannot open %ls: error %u\n", argv[1], result);
        return int(result);
    }
    std::string line;
    for (int number = 1; std::getline(queries, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        result = Run(database, Wide(line));
        if (result != ERROR_SUCCESS) {
            std::fprintf(stderr, "komponenty-msi-edit: %ls:%d: error %u: %s\n", argv[2], number, result, line.c_str());
            MsiCloseHandle(database);
            return int(result);
        }
    }
    result = MsiDatabaseCommit(database);
    MsiCloseHandle(database);
    if (result != ERROR_SUCCESS)
        std::fprintf(stderr, "komponenty-msi-edit: cannot write %ls: error %u\n", argv[1], result);
    return int(result);
}
