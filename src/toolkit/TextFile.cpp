#include "toolkit/TextFile.h"

#include "toolkit/Exceptions.h"
#include "toolkit/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String SystemErrorText(int error)
{
    return TrimmedSystemText(String::fromLocal8Bit(std::strerror(error)));
}

String FullPath(const String& fileName)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
}

[[noreturn]] void CannotOpen(const String& fileName, const String& reason)
{
    throw EFOpenError(QString("Cannot open file \"%1\". %2").arg(FullPath(fileName), reason));
}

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

QByteArray ReadWholeFile(const String& fileName)
{
    // Non-blocking, so that a FIFO named like a text file cannot stop the window at open().
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        CannotOpen(fileName, SystemErrorText(errno));
    const FileDescriptor file(fd);

    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        CannotOpen(fileName, SystemErrorText(errno));
    if (S_ISDIR(status.st_mode))
        CannotOpen(fileName, SystemErrorText(EISDIR));
    if (!S_ISREG(status.st_mode))
        CannotOpen(fileName, "Not a regular file");

    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw EReadError(QString("Cannot read file \"%1\". %2").arg(FullPath(fileName), SystemErrorText(errno)));
        }
        bytes.append(chunk, got);
    }
    return bytes;
}

} // namespace

String TrimmedSystemText(const String& text)
{
    qsizetype length = text.size();
    while (length > 0 && (text[length - 1].isSpace() || text[length - 1] == u'.'))
        --length;
    return text.left(length);
}

String ReadTextFile(const String& fileName)
{
    const QByteArray bytes = ReadWholeFile(fileName);
    return DecodeText(bytes, AnsiCodePageOf(CharacterLocaleName()));
}
