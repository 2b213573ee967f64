#pragma once
// Reading the bytes of a file whole: the part of reading a text file that each system does its own way
// (FileBytesPosix.cpp, FileBytesWindows.cpp), and the errors it raises.

#include "toolkit/Types.h"

#include <QByteArray>

// The bytes of the named regular file; a name without a directory is taken from the current
// working directory. Raises EFOpenError when the file cannot be opened or is not a regular file,
// and EReadError when reading it fails midway.
QByteArray ReadFileBytes(const String& fileName);

// The errors ReadFileBytes raises, naming the file by its full path and giving the system's reason.
[[noreturn]] void RaiseCannotOpen(const String& fileName, const String& reason);
[[noreturn]] void RaiseCannotRead(const String& fileName, const String& reason);

// The operating system's text for a failure, without trailing blanks, line breaks and full stops.
String TrimmedSystemText(const String& text);
