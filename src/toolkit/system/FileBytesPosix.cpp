/*
 * Reads a whole regular file through a POSIX descriptor, turning each failed step into a raised
 * error with the system's text; the code after each check relies on that raise not returning.
 */
#include "text/FileBytes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

String SystemErrorText(int error)
{
    return TrimmedSystemText(String::fromLocal8Bit(std::strerror(error)));
}

} // namespace

QByteArray ReadFileBytes(const String& fileName)
{
    // Non-blocking, so that a FIFO named like a text file cannot stop the window at open().
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        RaiseCannotOpen(fileName, SystemErrorText(errno));
    // From here on the descriptor is closed on every way out, raised errors included.
    const FileDescriptor file(fd);

    struct stat status {};
    // Asks the open descriptor, not the name, so the file checked is the one read even if the name
    // is meanwhile given to another.
    if (::fstat(file.get(), &status) != 0)
        RaiseCannotOpen(fileName, SystemErrorText(errno));
    if (S_ISDIR(status.st_mode))
        RaiseCannotOpen(fileName, SystemErrorText(EISDIR));
    if (!S_ISREG(status.st_mode))
        RaiseCannotOpen(fileName, "Not a regular file");

    QByteArray bytes;
    // Only a hint: the loop reads until the end, so a file that has grown since, or that reports
    // size 0, still comes whole.
    bytes.reserve(qsizetype(status.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseCannotRead(fileName, SystemErrorText(errno));
        }
        bytes.append(chunk, got);
    }
    return bytes;
}
