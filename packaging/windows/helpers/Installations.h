// The earlier installations of Komponenty: the folders the setup program and the Windows Installer
// package record them in, which an installation may go into again.
#pragma once

#include <span>
#include <string>
#include <vector>

// The folders an earlier installation was put in, as the setup program and the Windows Installer
// package record them (only administrators may change those keys).
std::vector<std::wstring> RecordedInstallations();

// Whether the folder (by its canonical name) is one of the earlier installations.
bool IsEarlierInstallation(const std::wstring& path, std::span<const std::wstring> earlierInstallations);
