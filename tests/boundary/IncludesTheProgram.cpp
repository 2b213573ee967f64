// Compiled as a file of the component layer is, with only the layer's include root: it must not
// compile, since the layer knows nothing of the program above it.
#include "Unit1.h"
