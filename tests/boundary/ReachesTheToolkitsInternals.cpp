// Compiled as a file of the program is, with the program's include paths: it must not compile, since
// the component layer's internal headers lie in its own folders, on no path the program has.
#include "toolkit/text/FileBytes.h"
