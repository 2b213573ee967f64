#pragma once
// Reading a text file whole, with the errors a learner can understand.

#include "toolkit/Types.h"

// The decoded text of the named regular file (see TextDecoding.h); a name without a directory is
// taken from the current working directory. The code page for text without a mark is the system's
// at the time of the call (see CodePage.h). Raises EFOpenError when the file cannot be opened or is
// not a regular file (a directory, a FIFO, a device: these fail at once and never block), and
// EReadError when reading it fails midway.
String ReadTextFile(const String& fileName);
