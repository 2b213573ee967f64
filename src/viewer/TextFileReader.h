#pragma once
// Reading a whole file from the working directory, with the errors a learner can understand.

#include "toolkit/Types.h"

#include <QByteArray>

// The whole content of the named regular file. A name without a directory is taken from the
// current working directory. Raises EFOpenError when the file cannot be opened or is not a
// regular file (a directory, a FIFO, a device: these fail at once and never block), and
// EReadError when reading it fails midway.
QByteArray ReadWholeFile(const String& fileName);
