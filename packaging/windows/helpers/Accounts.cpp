/*
 * Fills fixed-size SIDs from the system and switches on privileges in the process's own token,
 * where they outlast the call and serve later file opens.
 */
#include "Accounts.h"

bool WellKnownSid(WELL_KNOWN_SID_TYPE account, Sid& sid)
{
    DWORD size = sizeof sid.bytes;
    return CreateWellKnownSid(account, nullptr, sid.bytes, &size);
}

Sid InstallingAccount()
{
    Sid account{};
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return account;
    // The SID lands behind the TOKEN_USER, whose User.Sid points into this local buffer, so it is
    // copied out before returning.
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
        CopySid(sizeof account.bytes, account.bytes, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    CloseHandle(token);
    return account;
}

void EnableOwnershipPrivileges()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    // One at a time, so a failed lookup skips only that name; adjusting enables only privileges
    // the token already holds.
    for (const wchar_t* privilege : {L"SeTakeOwnershipPrivilege", L"SeRestorePrivilege", L"SeBackupPrivilege"}) {
        TOKEN_PRIVILEGES enabled{1, {{{}, SE_PRIVILEGE_ENABLED}}};
        if (LookupPrivilegeValueW(nullptr, privilege, &enabled.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &enabled, 0, nullptr, nullptr);
    }
    CloseHandle(token);
}
