// Compiled as a file of the program is, with the program's include paths: it must not compile, since
// the component layer's internal headers lie beside its sources, on no path the program has.
#include "toolkit/FileBytes.h"
