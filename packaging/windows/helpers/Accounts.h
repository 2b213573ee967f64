// The accounts the helper names and acts as: every account by its SID, the groups by their well-known
// SIDs (the same on every Windows, in every language: Administrators are "Administrátoři" on a Czech
// one), never by name.
#pragma once

#include <windows.h>

#include <memory>

// What the system's calls hand over to be freed with LocalFree.
struct LocalFreed {
    void operator()(void* memory) const { LocalFree(memory); }
};

// An account's SID, in a buffer of its own.
struct Sid {
    BYTE bytes[SECURITY_MAX_SID_SIZE];
};
// A well-known SID (WinBuiltinAdministratorsSid, WinLocalSystemSid, ...); false if the system cannot
// make it.
bool WellKnownSid(WELL_KNOWN_SID_TYPE account, Sid& sid);

// The account installing: an administrator, or SYSTEM for the Windows Installer package (empty if
// the system cannot tell).
Sid InstallingAccount();

// Lets an administrator take over and give new lists to what a pupil owns and keeps closed to others.
void EnableOwnershipPrivileges();
