#include "text/FileBytes.h"

#include <windows.h>

namespace {

String SystemErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const String message = length > 0 ? String::fromWCharArray(text, int(length)) : QString("Error %1").arg(error);
    LocalFree(text);
    return TrimmedSystemText(message);
}

const wchar_t* WideName(const String& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// Devices answer to their names in every folder (CON, NUL, COM1, on older systems also with an
// extension): the full path Windows makes of such a name is a device path.
bool NamesADevice(const String& fileName)
{
    const DWORD needed = GetFullPathNameW(WideName(fileName), 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(WideName(fileName), needed, full.data(), nullptr);
    return length > 0 && length < needed && full.starts_with(LR"(\\.\)");
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { CloseHandle(handle_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

QByteArray ReadFileBytes(const String& fileName)
{
    // A device is never opened: reading the console would wait for a keyboard no one uses.
    if (NamesADevice(fileName))
        RaiseCannotOpen(fileName, "Not a regular file");
    // Backup semantics open a directory too, so that it is named as such instead of refused.
    const HANDLE handle = CreateFileW(WideName(fileName), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseCannotOpen(fileName, SystemErrorText(GetLastError()));
    const FileHandle file(handle);

    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        RaiseCannotOpen(fileName, "Not a regular file");
    if (!GetFileInformationByHandle(file.get(), &information))
        RaiseCannotOpen(fileName, SystemErrorText(GetLastError()));
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RaiseCannotOpen(fileName, "Is a directory");

    QByteArray bytes;
    bytes.reserve(qsizetype((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow));
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            RaiseCannotRead(fileName, SystemErrorText(GetLastError()));
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    return bytes;
}
